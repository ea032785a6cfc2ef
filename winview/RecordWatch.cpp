/*
 * Attaches one observer to each of a form's components, all forwarding to a single callback.
 */
#include "winview/RecordWatch.h"

namespace winview {

RecordWatch::RecordWatch(vcl::TForm& form, Changed changed)
    : form_(form), changed_(std::move(changed)) {
  for (const auto& control : form.Components()) {
    observers_.push_back(std::make_unique<Observer>(changed_));
    control->SetObserver(observers_.back().get());
  }
}

RecordWatch::~RecordWatch() {
  // The form must still exist here; observers_ is freed only afterwards.
  for (const auto& control : form_.Components()) control->SetObserver(nullptr);
}

}  // namespace winview
