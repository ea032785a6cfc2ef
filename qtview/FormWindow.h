#pragma once

#include <QWidget>

#include "vcl/Form.h"

namespace qtview {

// The top-level window of a form, with one child widget per control record.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(vcl::TForm& form);
  ~FormWindow() override;

  vcl::TForm& Form() const { return form_; }
  // The widget drawing the named control, or nullptr.
  QWidget* WidgetFor(std::string_view name) const;
  void SetPointer(const QCursor& cursor);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Build(vcl::TControl& parent_record, QWidget* parent_widget);

  vcl::TForm& form_;
};

}  // namespace qtview
