#include "DemoTest.h"

// Nothing a test built stays for the next one.
void DemoTest::TearDown() {
    form.reset();
    WindowTest::TearDown();
    EXPECT_EQ(Screen->FormCount(), 0) << "a window outlived its form";
}

TForm1& DemoTest::CreateForm(const std::string& dir) {
    TForm1::SetListingDirectory(dir);
    form = std::make_unique<TForm1>(nullptr);
    return *form;
}

TForm1& DemoTest::ShowForm(const std::string& dir) {
    TForm1& f = CreateForm(dir);
    ShowAndWait(f);
    return f;
}
