// The clock's texts in the locale's forms.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace korvanti::ui {

// The locale's long time form (hours, minutes, seconds) without its time-zone field.
QString LongTimeText(const QLocale& locale, const QTime& time);
QString ShortDateText(const QLocale& locale, const QDate& date);

}  // namespace korvanti::ui
