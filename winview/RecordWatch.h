#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/Form.h"

// Keeps the window in step with the records: the logic changes a record,
// the record tells its observer, and the window redraws, shows, hides or
// moves what it changed.
namespace winview {

class RecordWatch {
 public:
  using Changed = std::function<void(vcl::TControl&, vcl::ControlProperty)>;

  // Observes every control of `form` until destroyed.
  RecordWatch(vcl::TForm& form, Changed changed);
  ~RecordWatch();
  RecordWatch(const RecordWatch&) = delete;
  RecordWatch& operator=(const RecordWatch&) = delete;

 private:
  class Observer : public vcl::ControlObserver {
   public:
    explicit Observer(const Changed& changed) : changed_(changed) {}
    void ControlChanged(vcl::TControl& control, vcl::ControlProperty what) override {
      changed_(control, what);
    }

   private:
    const Changed& changed_;
  };

  vcl::TForm& form_;
  Changed changed_;
  std::vector<std::unique_ptr<Observer>> observers_;
};

}  // namespace winview
