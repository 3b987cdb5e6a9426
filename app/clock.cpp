#include "clock.h"

#include <vector>

namespace korvanti::ui {

QString LongTimeText(const QLocale& locale, const QTime& time) {
    // A QTime carries no zone and the clock shows none: the unquoted "t" fields go, and with them
    // what only sets them apart, brackets around them ("H:mm:ss (t)") and a comma before them
    // ("HH:mm:ss, t"), so that no "()" or "," is left standing.
    struct Piece {
        QChar c;
        bool literal;  // inside quotes, or a quote itself: text the format does not interpret
    };
    std::vector<Piece> pieces;
    bool quoted = false;
    for (const QChar c : locale.timeFormat(QLocale::LongFormat)) {
        const bool quote = c == QLatin1Char('\'');
        if (!quoted && c == QLatin1Char('B')) {
            // A day period ("in the evening"), which Qt does not know: its plain marker instead.
            pieces.push_back({QLatin1Char('A'), false});
            pieces.push_back({QLatin1Char('P'), false});
        } else if (quoted || quote || c != QLatin1Char('t')) {
            pieces.push_back({c, quoted || quote});
        }
        if (quote) quoted = !quoted;
    }
    const auto is = [&pieces](std::size_t i, char c) {
        return i < pieces.size() && !pieces[i].literal && pieces[i].c == QLatin1Char(c);
    };
    for (std::size_t i = 0; i < pieces.size();) {
        std::size_t end = i + 1;
        while (is(end, ' ')) ++end;
        if ((is(i, '(') && is(end, ')')) || (is(i, '[') && is(end, ']')))
            pieces.erase(pieces.begin() + std::ptrdiff_t(i),
                         pieces.begin() + std::ptrdiff_t(end) + 1);
        else
            ++i;
    }
    const auto separator = [&is](std::size_t i) { return is(i, ' ') || is(i, ','); };
    while (!pieces.empty() && separator(pieces.size() - 1)) pieces.pop_back();
    std::size_t first = 0;
    while (separator(first)) ++first;
    QString format;
    for (std::size_t i = first; i < pieces.size(); ++i) format += pieces[i].c;
    return locale.toString(time, format);
}

QString ShortDateText(const QLocale& locale, const QDate& date) {
    return locale.toString(date, QLocale::ShortFormat);
}

}  // namespace korvanti::ui
