#pragma once

#include <QLocale>
#include <QPageSize>

// The paper a worksheet is printed on where Locale is used: Letter in the countries that print on
// it, A4 everywhere else.
QPageSize::PageSizeId PaperFor(const QLocale& Locale);
