/*
 * Runs a form without a window host and then with a fake one that answers from a prepared list.
 */
#include "platform/fakes.h"

#include <gtest/gtest.h>

namespace zen::platform {
namespace {

class Plain : public Form {
public:
  Plain() : Form("TPlain", "Okno") {}
};

TEST(Form, ModalResultComesFromTheHostAndClosingOnlyHides) {
  FakeWindowHost host;
  host.modal_results = {mrOk};
  Plain form;
  EXPECT_EQ(form.ShowModal(), mrCancel);  // no host: nothing is shown
  form.set_host(&host);
  EXPECT_EQ(form.ShowModal(), mrOk);
  // The list held one result, spent by the call before, so this one gives mrCancel.
  EXPECT_EQ(form.ShowModal(), mrCancel);
  form.Show();
  EXPECT_TRUE(form.Visible);
  form.Close();
  EXPECT_FALSE(form.Visible);
}

}  // namespace
}  // namespace zen::platform
