#pragma once

#include <QRect>

class QWidget;

namespace vlm {

// Where a top-level window may go on its screen: the screen's area that the
// desktop's panels leave free; the whole screen where the desktop tells none;
// empty for a window without a screen.
QRect freeScreenArea(const QWidget &window);
// The window's place with its frame, once the window system has framed it;
// before that, the window alone.
QRect framedGeometry(const QWidget &window);
// Moves window so that its frame's top left corner is at; nothing else changes.
void moveFrameTo(QWidget &window, const QPoint &at);
// framed moved the least distance that puts it inside area; a rectangle
// larger than area keeps its top left corner in it.
QRect placedInside(const QRect &framed, const QRect &area);
// Moves window the least distance that puts its frame inside area; a window
// larger than area keeps its top left corner in it. Nothing else changes.
void moveInside(QWidget &window, const QRect &area);

} // namespace vlm
