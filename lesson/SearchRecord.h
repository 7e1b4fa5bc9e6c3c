#pragma once

#include <QJsonDocument>

class TSearchReplay;

// The search's record as JSON: its version, the start, the end, every pass (the point taken, its
// index and parent, the brush, and each of the eight neighbours with its direction, its pixel
// read, its state and verdict and where a new point was placed), the stop, both lists at the end
// and the route, in the replay's own words. docs/search-record.md describes it.
inline constexpr int SearchRecordVersion = 1;

// The record of Replay's click, which it steps through; it is left at its last step.
QJsonDocument SearchRecordJson(TSearchReplay& Replay);
