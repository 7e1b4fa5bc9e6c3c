#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The main window's form definition: geometry in client pixels at 96 pixels per inch, and captions.
// Everything that lays out a surface or a window like the program's takes its geometry from here.
namespace FormLayout {

// The client area the window opens with.
inline constexpr QSize ClientSize(680, 441);
// Where the window opens on the screen.
inline constexpr QPoint WindowPos(192, 107);
// The label as designed; it grows to fit its caption in the font in use.
inline constexpr QRect Label1Rect(488, 408, 165, 11);
inline constexpr QRect ComboBox1Rect(536, 296, 145, 19);
inline constexpr QRect Button1Rect(568, 336, 75, 25);

// The controls' captions: the label's, the mode box's items in order, the button's.
inline const QString Label1Caption = QStringLiteral("當模式為Line時在Form 上畫障礙物");
inline const QStringList ComboBox1Items{QStringLiteral("Start Pointer"),
                                        QStringLiteral("End Pointer"), QStringLiteral("Line")};
// The modes by their items' indexes in the mode box, and NoMode for text that selects no item.
enum TMode : int { NoMode = -1, StartPointer = 0, EndPointer = 1, Line = 2 };

inline const QString Button1Caption = QStringLiteral("Search");

} // namespace FormLayout
