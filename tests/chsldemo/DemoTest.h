#pragma once
// The fixture of the demonstration's windowed tests: the main form built from its description
// (windows, input and modal runs: tests/support).

#include "chsldemo/Uchsl.h"

#include "support/Chooser.h"
#include "support/ExceptionLog.h"
#include "support/Input.h"
#include "support/Modal.h"
#include "support/Print.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <memory>
#include <string>

// Each test gets the Qt widgetset, an exception log in place of the report's box, and a main
// form of its own (CreateForm), destroyed with every window it built at the end.
class DemoTest : public WindowTest {
protected:
    void TearDown() override;
    // Builds TForm1 listing dir, as the program does; the form stays hidden.
    TForm1& CreateForm(const std::string& dir);
    // CreateForm, then shows the form and waits until it is exposed and active.
    TForm1& ShowForm(const std::string& dir);

    std::unique_ptr<TForm1> form;
    ExceptionLog errors;
};
