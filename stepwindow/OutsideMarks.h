#pragma once

class QPainter;
class TSearchReplay;

// Draws over a view of Replay's picture, in picture coordinates, what the search did outside the
// window's part of the picture at the step shown, where the picture holds none of the search's
// own drawing: its points taken as squares, its points waiting as rings and, at the last step,
// its route as a line through its discs' centres (PointMarks). Inside the window it draws nothing.
void DrawListedOutside(QPainter& Painter, const TSearchReplay& Replay);
