#include "qtview/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QValidator>
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "qtview/ControlWidgets.h"
#include "qtview/QtText.h"

namespace qtview {
namespace {

using vcl::ControlKind;
using vcl::TControl;

constexpr const char* kAccessibilityProperty = "velmorAccessibility";
constexpr const char* kKeyboardFocusProperty = "velmorKeyboardFocus";

// Controls whose caption does not say what they do.
constexpr std::array<std::pair<const char*, const char*>, 3> kNames{{
    {"Image2", "Закрыть"},
    {"Back", "Предыдущая страница"},
    {"Next", "Следующая страница"},
}};

// Each edit box and the label in front of it.
constexpr std::array<std::pair<const char*, const char*>, 2> kLabels{{
    {"Edit1", "Label7"},
    {"Edit2", "Label8"},
}};

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

TControl* RecordOf(const QWidget* widget) {
  auto* binding = dynamic_cast<const RecordBinding*>(widget);
  return binding ? &binding->Record() : nullptr;
}

Accessibility* AccessibilityOf(const QWidget* widget) {
  if (!widget) return nullptr;
  return static_cast<Accessibility*>(
      widget->window()->property(kAccessibilityProperty).value<void*>());
}

bool Pressable(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  return record && record->OnClick &&
         (record->Kind() == ControlKind::SpeedButton || record->Kind() == ControlKind::Image);
}

// A tile the deal left blank: there is nothing to press or to hear.
bool Blank(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  return record && record->Kind() == ControlKind::SpeedButton && record->Caption().empty() &&
         record->Picture().Empty();
}

bool Decorative(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  // A widget of the window's own that takes no input (the one that clears
  // the cut-away pixels) shows nothing a reader could use.
  if (!record) return widget->testAttribute(Qt::WA_TransparentForMouseEvents);
  switch (record->Kind()) {
    case ControlKind::Shape:
    case ControlKind::Bevel:
    case ControlKind::Memo:
      return true;
    case ControlKind::Image:
      return !record->OnClick;
    default:
      return false;
  }
}

QWidget* Sibling(const QWidget* widget, const char* name) {
  return widget->window()->findChild<QWidget*>(QString::fromLatin1(name));
}

// A label's text as the name of what it labels: "Буквы:" names "Буквы".
QString LabelName(const QWidget* label) {
  QString name = label->accessibleName();
  while (name.endsWith(':')) name.chop(1);
  return name.trimmed();
}

// What marks the interfaces made here.
class OwnInterface {
 public:
  virtual ~OwnInterface() = default;
};

// Buttons, clickable images, labels, panels and the shapes. Everything is
// worked out when asked: the interface may be made while its widget is
// still being built.
class ControlAccessible : public QAccessibleWidget, public OwnInterface {
 public:
  explicit ControlAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override { return RoleOf(widget()); }

  static QAccessible::Role RoleOf(const QWidget* widget) {
    const TControl* record = RecordOf(widget);
    if (Pressable(widget)) return QAccessible::Button;
    if (!record) return QAccessible::Client;
    switch (record->Kind()) {
      case ControlKind::Label:
      case ControlKind::StaticText:
        return QAccessible::StaticText;
      case ControlKind::Panel:
        return QAccessible::Pane;
      default:
        return QAccessible::Graphic;
    }
  }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    for (const auto& [control, name] : kNames) {
      if (widget()->objectName() == QLatin1String(control)) return U(name);
    }
    return widget()->accessibleName();
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Decorative(widget()) || Blank(widget())) {
      s.invisible = true;
      s.disabled = true;
      return s;
    }
    if (Pressable(widget())) {
      if (Accessibility::Covered(widget())) s.disabled = true;
      s.focusable = Accessibility::CanTakeFocus(widget());
    }
    return s;
  }

  QStringList actionNames() const override {
    if (Blank(widget())) return {};
    return Pressable(widget()) ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction() || !Pressable(widget())) return QAccessibleWidget::doAction(action);
    if (Accessibility* a = AccessibilityOf(widget())) a->Press(widget());
  }

  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto out = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Labelled)) return out;
    for (const auto& [edit, label] : kLabels) {
      if (widget()->objectName() != QLatin1String(label)) continue;
      if (QWidget* box = Sibling(widget(), edit)) {
        out.append({QAccessible::queryAccessibleInterface(box), QAccessible::Labelled});
      }
    }
    return out;
  }
};

// An edit box: its text, caret and selection, named and labelled by the
// label in front of it. What an assistive tool writes into the letters box
// goes through the box's own checks and into its record, as typing does; the
// result box is read-only and offers no editing.
class EditAccessible : public QAccessibleWidget,
                       public OwnInterface,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  explicit EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) {
      return Edit()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    if (t == QAccessible::Name) {
      if (QWidget* label = Label()) return LabelName(label);
    }
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) replaceText(0, characterCount(), text);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.readOnly = Edit()->isReadOnly();
    s.editable = !Edit()->isReadOnly();
    return s;
  }

  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto out = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label) {
      if (QWidget* label = Label()) {
        out.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
      }
    }
    return out;
  }

  // Text.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *start = static_cast<int>(Edit()->selectionStart());
    *end = *start + static_cast<int>(Edit()->selectionLength());
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Edit()->deselect(); }
  void setSelection(int, int start, int end) override { Edit()->setSelection(start, end - start); }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int start, int end) const override { return Edit()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  QRect characterRect(int offset) const override {
    // Measured along the text from the box's left edge: near enough for a
    // magnifier to follow, the boxes being short and seldom scrolled.
    QLineEdit* e = Edit();
    const QString text = e->text();
    offset = std::clamp(offset, 0, static_cast<int>(text.size()));
    const QFontMetrics metrics(e->font());
    const int x = e->contentsRect().left() + e->textMargins().left() +
                  metrics.horizontalAdvance(text.left(offset));
    const int w = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
    const QRect local(x, e->contentsRect().top(), w, e->contentsRect().height());
    return QRect(e->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int) override { Edit()->setCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  // Editable text. Offsets outside the text (a tool may send any) are
  // taken to its ends.
  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    QString t = Edit()->text();
    const int size = static_cast<int>(t.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    // A whole new text is typed into an empty box, and the box's limit
    // keeps its beginning.
    if (start == 0 && end == size) Edit()->clear();
    t.replace(start, end - start, text);
    Apply(t, start + static_cast<int>(text.size()));
  }

 private:
  QWidget* Label() const {
    for (const auto& [edit, label] : kLabels) {
      if (widget()->objectName() == QLatin1String(edit)) return Sibling(widget(), label);
    }
    return nullptr;
  }

  // As if typed: the box's checks first, then the record learns it.
  void Apply(QString text, int caret) {
    QLineEdit* e = Edit();
    if (e->isReadOnly() || !e->isEnabled()) return;
    if (const QValidator* v = e->validator()) v->validate(text, caret);
    e->setText(text);
    e->setCursorPosition(caret);
    emit e->textEdited(e->text());
  }
};

// The window: a frame named by its title.
class FrameAccessible : public QAccessibleWidget, public OwnInterface {
 public:
  explicit FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// The hidden object that carries announcements: a notification that shows
// with each message.
class AnnouncerAccessible : public QAccessibleWidget, public OwnInterface {
 public:
  explicit AnnouncerAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = widget()->accessibleName().isEmpty();
    s.offscreen = false;
    return s;
  }
};

constexpr const char* kAnnouncerName = "velmorAnnouncer";

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (widget->isWindow()) {
    return widget->property(kAccessibilityProperty).isValid() ? new FrameAccessible(widget)
                                                              : nullptr;
  }
  if (!AccessibilityOf(widget)) return nullptr;
  if (widget->objectName() == QLatin1String(kAnnouncerName)) {
    return new AnnouncerAccessible(widget);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new EditAccessible(edit);
  return new ControlAccessible(widget);
}

// The letters of a text, one by one, as a reader spells them.
QString Spelled(const QString& letters) {
  QStringList out;
  for (const QChar c : letters) out << QString(c);
  return out.join(", ");
}

// The finder's answer, "СЛОВО; СЛОВО; ", as said aloud: how many and the
// first few. Counted in its own bytes, since it may run to megabytes.
QString Answer(const vcl::AnsiString& text) {
  constexpr qsizetype kSaid = 5;
  QStringList first;
  qsizetype count = 0;
  for (size_t start = 0; start < text.size();) {
    size_t semicolon = text.find(';', start);
    if (semicolon == vcl::AnsiString::npos) semicolon = text.size();
    const size_t from = text.find_first_not_of(" \t\r\n", start);
    if (from < semicolon) {
      const size_t to = text.find_last_not_of(" \t\r\n", semicolon - 1);
      if (count < kSaid) first << ToQString(text.substr(from, to + 1 - from));
      ++count;
    }
    start = semicolon + 1;
  }
  if (count == 0) return U("Слов не найдено");
  QString said = U("Найдено слов: %1: ").arg(count) + first.join(", ");
  if (count > kSaid) said += U(" и другие");
  return said;
}

}  // namespace

const std::vector<std::string>& Accessibility::FocusOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> o{"Panel6"};
    for (int n = 1; n <= 16; ++n) o.push_back("SpeedButton" + std::to_string(n));
    for (const char* name : {"SpeedButton17", "SpeedButton18", "SpeedButton19", "Edit1",
                             "SpeedButton20", "Edit2", "Back", "Next", "Image2"}) {
      o.push_back(name);
    }
    return o;
  }();
  return order;
}

Accessibility::Accessibility(QWidget& window, vcl::TForm& form)
    : window_(window),
      form_(form),
      announcer_(new QWidget),
      alive_(std::make_shared<Accessibility*>(this)) {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  window.setProperty(kAccessibilityProperty, QVariant::fromValue<void*>(this));
  window.setProperty(kKeyboardFocusProperty, false);
  // Named before it joins the window, so that it is never taken for
  // another control.
  announcer_->setObjectName(kAnnouncerName);
  announcer_->setGeometry(0, 0, 0, 0);
  announcer_->setParent(&window);
  announcer_->hide();
  // Every path to a press (mouse, keys, accessible actions) runs the
  // control's OnClick; what it changed is announced once it has run.
  std::vector<std::string> pressed{"SpeedButton17", "SpeedButton18", "SpeedButton20", "Back",
                                   "Next"};
  for (int n = 1; n <= 16; ++n) pressed.push_back("SpeedButton" + std::to_string(n));
  for (const std::string& name : pressed) {
    TControl* control = form.FindControl(name);
    if (!control || !control->OnClick) continue;
    control->OnClick = [control, handler = control->OnClick,
                        alive = std::weak_ptr<Accessibility*>(alive_)](vcl::TObject* sender) {
      const auto self = alive.lock();
      if (!self || !*self) return handler(sender);
      const Snapshot before = (*self)->Take();
      handler(sender);
      if (const auto still = alive.lock(); still && *still) (*still)->Clicked(control, before);
    };
  }
}

void Accessibility::Adopt(QWidget& root) {
  // A widget that told a screen reader of itself while it was being built
  // may have got a stock interface then: it gets its own now. (Nothing is
  // told while no screen reader listens.)
  if (!QAccessible::isActive()) return;
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    if (!RecordOf(widget) && widget != announcer_ && widget != &window_) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    if (!a || dynamic_cast<OwnInterface*>(a)) continue;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
    QAccessible::queryAccessibleInterface(widget);
  }
}

Accessibility::~Accessibility() {
  *alive_ = nullptr;
  window_.setProperty(kAccessibilityProperty, QVariant());
}

QWidget* Accessibility::Find(const char* name) const {
  return window_.findChild<QWidget*>(QString::fromLatin1(name));
}

Accessibility::Snapshot Accessibility::Take() const {
  Snapshot s;
  const auto caption = [this](const char* name) {
    const TControl* c = form_.FindControl(name);
    return c ? c->Caption() : vcl::AnsiString();
  };
  s.word = caption("s1");
  s.page = caption("Label3");
  for (int n = 1; n <= 16; ++n) s.dealt += caption(("SpeedButton" + std::to_string(n)).c_str());
  const TControl* panel = form_.FindControl("Panel6");
  s.solved = panel && panel->Visible();
  s.focus = window_.focusWidget();
  return s;
}

void Accessibility::Clicked(TControl* control, const Snapshot& before) {
  const Snapshot after = Take();
  QStringList said;
  const QString word = ToQString(after.word), old_word = ToQString(before.word);
  const std::string& name = control->Name();
  if (name == "SpeedButton18") {
    said << U("Новая игра. Буквы: ") + Spelled(ToQString(after.dealt));
  } else if (word != old_word) {
    if (word.startsWith(old_word)) {
      said << word.mid(old_word.size()) + U(". Слово: ") + word;
    } else if (old_word.startsWith(word)) {
      said << U("Стёрто: ") + old_word.mid(word.size()) + ". " +
                  (word.isEmpty() ? U("Слово пусто") : U("Слово: ") + word);
    } else {
      said << U("Слово: ") + word;
    }
  }
  if (after.solved && !before.solved) said << U("ПРАВИЛЬНО!!!");
  if (name == "Back" || name == "Next") {
    if (after.page == before.page) {
      said << (name == "Back" ? U("Это первая страница") : U("Это последняя страница"));
    } else {
      QString page = ToQString(after.page);
      // A page of text only is read with its title.
      for (const char* panel : {"Panel4", "Panel5"}) {
        const TControl* p = form_.FindControl(panel);
        if (!p || !p->Visible()) continue;
        QStringList text;
        for (const TControl* child : p->Children()) {
          if (child->Kind() == ControlKind::Label) text << ToQString(child->Caption());
        }
        if (!text.isEmpty()) page += ". " + text.join(' ');
      }
      said << page;
    }
  }
  if (name == "SpeedButton20") {
    if (const TControl* answer = form_.FindControl("Edit2")) said << Answer(answer->Caption());
  }
  if (!said.isEmpty()) Announce(said.join(". "));
  if (QWidget* widget = Find(name.c_str())) FocusAfterClick(widget, before);
}

void Accessibility::Announce(const QString& message) {
  last_announcement_ = message;
  // The name first, then the showing: Orca reads a notification as it
  // shows, whatever has the focus.
  QAccessibleEvent hide(announcer_, QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&hide);
  announcer_->setAccessibleName(message);
  QAccessibleEvent show(announcer_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&show);
}

bool Accessibility::Covered(const QWidget* control) {
  QPoint centre = control->rect().center();
  for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    if (!parent) break;
    centre = w->mapToParent(centre);
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      // What lets the mouse through covers nothing.
      if (above && !above->isHidden() && !above->testAttribute(Qt::WA_TransparentForMouseEvents) &&
          above->geometry().contains(centre)) {
        return true;
      }
    }
  }
  return false;
}

bool Accessibility::CanTakeFocus(const QWidget* control) {
  return control && control->isVisibleTo(control->window()) && control->isEnabled() &&
         !Blank(control) && !Covered(control);
}

std::vector<QWidget*> Accessibility::TabStops() const {
  std::vector<QWidget*> stops;
  for (const std::string& name : FocusOrder()) {
    QWidget* w = Find(name.c_str());
    if (w && CanTakeFocus(w)) stops.push_back(w);
  }
  return stops;
}

bool Accessibility::Press(QWidget* control) {
  if (!Pressable(control) || !CanTakeFocus(control)) return false;
  TControl* record = RecordOf(control);
  if (!record->Enabled()) return false;
  record->OnClick(record);
  return true;
}

void Accessibility::SetKeyboardFocus(QWidget* control, Qt::FocusReason reason) {
  QWidget* old = window_.focusWidget();
  keyboard_focus_ = true;
  window_.setProperty(kKeyboardFocusProperty, true);
  control->setFocus(reason);
  if (old) old->update();
  control->update();
}

void Accessibility::MoveFocus(bool forward) {
  const std::vector<QWidget*> stops = TabStops();
  if (stops.empty()) return;
  QWidget* focus = window_.focusWidget();
  const auto at = std::find(stops.begin(), stops.end(), focus);
  QWidget* next;
  if (at == stops.end()) {
    next = forward ? stops.front() : stops.back();
  } else if (forward) {
    next = at + 1 == stops.end() ? stops.front() : *(at + 1);
  } else {
    next = at == stops.begin() ? stops.back() : *(at - 1);
  }
  SetKeyboardFocus(next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// While the keys move the focus, it stays where a player can go on from:
// a focused button that a press used up (a tile, an emptied Del) hands it
// to the next stop, and when the success panel comes to cover the focus,
// the panel takes it.
void Accessibility::FocusAfterClick(QWidget* clicked, const Snapshot& before) {
  if (!keyboard_focus_) return;
  QWidget* focus = window_.focusWidget();
  const bool used_up = before.focus == clicked && !(focus == clicked && CanTakeFocus(clicked));
  const bool lost =
      before.focus && (!focus || (!qobject_cast<QLineEdit*>(focus) && !CanTakeFocus(focus)));
  if (!used_up && !lost) return;
  const std::vector<QWidget*> stops = TabStops();
  if (stops.empty()) return;
  QWidget* next = stops.front();
  if (next != Find("Panel6")) {
    const auto& order = FocusOrder();
    const auto position = [&](const QWidget* w) {
      for (size_t i = 0; i < order.size(); ++i) {
        if (w->objectName() == QLatin1String(order[i].c_str())) return i;
      }
      return order.size();
    };
    const size_t from = position(clicked);
    for (QWidget* stop : stops) {
      if (position(stop) > from) {
        next = stop;
        break;
      }
    }
  }
  SetKeyboardFocus(next, Qt::TabFocusReason);
}

bool Accessibility::KeyPressed(QWidget* target, const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (modifiers != Qt::NoModifier) return false;
  switch (event.key()) {
    case Qt::Key_Tab:
      MoveFocus(!(event.modifiers() & Qt::ShiftModifier));
      return true;
    case Qt::Key_Backtab:
      MoveFocus(false);
      return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      TControl* arrow = form_.FindControl(event.key() == Qt::Key_PageDown ? "Next" : "Back");
      if (arrow && arrow->OnClick) arrow->OnClick(arrow);
      return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      QWidget* focus = window_.focusWidget();
      if (!focus || focus != target || !Pressable(focus)) return false;
      if (!event.isAutoRepeat()) Press(focus);
      return true;
    }
    default:
      return false;
  }
}

void Accessibility::MousePressed() {
  if (!keyboard_focus_) return;
  keyboard_focus_ = false;
  window_.setProperty(kKeyboardFocusProperty, false);
  QWidget* focus = window_.focusWidget();
  // A button the keys left focused would still take Space: the mouse
  // player gets the board as it was, with no focus on it.
  if (focus && !qobject_cast<QLineEdit*>(focus)) {
    focus->clearFocus();
    focus->update();
  }
}

void Accessibility::DrawFocusMark(QPainter& painter, const QWidget& control) {
  if (control.window()->focusWidget() != &control ||
      !control.window()->property(kKeyboardFocusProperty).toBool()) {
    return;
  }
  // A dotted frame inside the edge, drawn as whole window pixels like
  // every other frame.
  const int inset = std::min(control.width(), control.height()) < 16 ? 0 : 2;
  const QRect r = control.rect().adjusted(inset, inset, -1 - inset, -1 - inset);
  for (int x = r.left(); x <= r.right(); x += 2) {
    painter.fillRect(QRect(x, r.top(), 1, 1), Qt::black);
    painter.fillRect(QRect(x, r.bottom(), 1, 1), Qt::black);
  }
  for (int y = r.top(); y <= r.bottom(); y += 2) {
    painter.fillRect(QRect(r.left(), y, 1, 1), Qt::black);
    painter.fillRect(QRect(r.right(), y, 1, 1), Qt::black);
  }
}

}  // namespace qtview
