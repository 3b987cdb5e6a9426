#include "clock.h"

namespace korvanti::ui {

QString LongTimeText(const QLocale& locale, const QTime& time) {
    // Drop the unquoted "t" fields; a QTime carries no zone and the clock shows none.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString stripped;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) stripped += c;
    }
    return locale.toString(time, stripped.trimmed());
}

QString ShortDateText(const QLocale& locale, const QDate& date) {
    return locale.toString(date, QLocale::ShortFormat);
}

}  // namespace korvanti::ui
