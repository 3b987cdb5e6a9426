#include "style.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>
#include <optional>

namespace korvanti::ui {

namespace {

// One of a style's standard icons, asked of the style only when it is first drawn or measured.
// QIcon hands its engine sizes in device pixels; the calls on the style's own icon undo that.
class DeferredIcon final : public QIconEngine {
  public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}  // only passed on

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(QSizeF(size / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Answered without reading the icon: every style has this one.
    bool isNull() override { return icon_ && icon_->isNull(); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

  private:
    QIcon& Icon() {
        // After a change of the application's style, the style now chosen gives it.
        if (!icon_)
            icon_ = (style_ ? style_.data() : QApplication::style())
                        ->standardIcon(which_, nullptr, widget_.data());
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    std::optional<QIcon> icon_;
};

class ProgramStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new DeferredIcon(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QFont WindowFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    // The windows' texts are set glyph by glyph, without kerning or ligatures, as the controls of
    // the desktops the windows were laid out for set them; it spares the text shaper's work for
    // every text and layout.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont WindowFont() {
    return WindowFont(11, false);
}

QImage ReadPng(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void UseProgramStyle() {
    // The proxy takes over the style already chosen, so a style asked for on the command line or
    // in the environment stays.
    QApplication::setStyle(new ProgramStyle(QApplication::style()));
}

}  // namespace korvanti::ui
