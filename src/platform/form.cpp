#include "platform/form.h"

namespace zen::platform {

Form::Form(std::string class_name, std::string caption)
    : Caption(std::move(caption)), class_name_(std::move(class_name)) {}

void Form::Show() {
  Visible = true;
  if (host_ != nullptr) host_->show(*this);
}

void Form::Hide() {
  Visible = false;
  if (host_ != nullptr) host_->hide(*this);
}

void Form::Refresh() {
  if (host_ != nullptr) host_->refresh(*this);
}

int Form::ShowModal() {
  ModalResult = mrNone;
  if (host_ == nullptr) return mrCancel;
  Visible = true;
  ModalResult = host_->show_modal(*this);
  Visible = false;
  return ModalResult;
}

}  // namespace zen::platform
