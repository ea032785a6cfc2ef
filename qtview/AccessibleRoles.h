#pragma once

#include <QAccessible>
#include <QWidget>

#include "ui/ReaderView.h"
#include "vcl/Controls.h"

// What a control is to a screen reader (ui/ReaderView.h), in Qt's terms, by
// one table for the roles and one for the states; Qt's bridge hands them to
// AT-SPI. winview/AccessibleRoles does the same for MSAA from the same view.
namespace qtview {

QAccessible::Role AccessibleRole(ui::ReaderRole role);

// The view's states, with those Qt's role implies (an edit box's text can be
// selected, and edited unless it is read-only).
QAccessible::State AccessibleState(const ui::ReaderView& view);

// What the widget drawing `record` knows of it now: whether it has the
// keyboard focus, is held down, and whether its window shows.
ui::ReaderContext ContextOf(const QWidget& widget);

// The view of `record`, drawn by `widget` (or, for the form, its window).
ui::ReaderView ViewOf(const vcl::TControl& record, const QWidget& widget);

}  // namespace qtview
