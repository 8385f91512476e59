#include "platform/form.h"

namespace zen::platform {

Form::Form(std::string class_name, std::string caption)
    : Caption(std::move(caption)), class_name_(std::move(class_name)) {
  // The component name is the class name without its "T": "Form1", "topcje".
  Name = class_name_.size() > 1 && class_name_[0] == 'T' ? class_name_.substr(1) : class_name_;
}

Component* Form::component(std::string_view name) {
  for (Component& c : components)
    if (c.name == name) return &c;
  return nullptr;
}

const Component* Form::component(std::string_view name) const {
  for (const Component& c : components)
    if (c.name == name) return &c;
  return nullptr;
}

void Form::add_components(std::initializer_list<Text> texts) {
  for (const Text& t : texts) {
    Component c;
    c.name = t.name;
    c.kind = t.kind;
    c.caption = t.caption;
    c.hint = t.hint;
    add_component(std::move(c));
  }
}

void Form::add_items(std::string_view name, ComponentKind kind, std::vector<std::string> items) {
  Component c;
  c.name = name;
  c.kind = kind;
  c.items = std::move(items);
  add_component(std::move(c));
}

std::string Form::text(std::string_view name) const {
  const Component* c = component(name);
  return c != nullptr ? c->caption : std::string();
}

Component& Form::add_component(Component c) {
  if (Component* old = component(c.name)) {
    *old = std::move(c);
    return *old;
  }
  components.push_back(std::move(c));
  return components.back();
}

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
