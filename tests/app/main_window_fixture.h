// A shown main window for window tests, in the German locale the program's texts assume.
#pragma once

#include <QLocale>
#include <QTest>
#include <memory>

#include "app/Varnok.h"

namespace korvanti::test {

// Made fresh in each test's init(), dropped in its cleanup().
inline std::unique_ptr<TForm1> ShowMainWindow() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

}  // namespace korvanti::test
