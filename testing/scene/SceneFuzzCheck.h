#pragma once

#include <QByteArray>
#include <string>
#include <vector>

// The rules of opening a file's contents, whatever they are: either a picture within the size
// limits (RGB32 at pixel ratio 1, not empty) with fields that fit it, or an error that names the
// file. Returns what was broken; empty when the rules hold.
std::vector<std::string> BrokenOpeningRules(const QByteArray& Bytes);
