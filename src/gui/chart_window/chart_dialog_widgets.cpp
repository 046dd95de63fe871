/*
 * Implements the controls the chart dialogs share. Each button keeps its value in a member, and
 * SetValue updates both that value and what the button shows. A click opens the standard Qt picker
 * and passes any accepted choice back through SetValue. The two free functions turn numbers into
 * number-box text and back, using the program locale's decimal separator.
 */
#include "gui/chart_window/chart_dialog_widgets.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPixmap>

#include "gui/support/qt_text.h"
#include "platform/text/locale.h"

namespace vorlant {

ColourButton::ColourButton(Colour colour, QWidget* parent) : QPushButton(parent) {
    SetValue(colour);
    connect(this, &QPushButton::clicked, this, &ColourButton::Choose);
}

void ColourButton::SetValue(Colour colour) {
    colour_ = colour;
    // A 36 × 14 swatch filled with the colour becomes the button's icon, so the button shows the
    // colour itself.
    QPixmap swatch(36, 14);
    swatch.fill(ToQColor(colour));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void ColourButton::Choose() {
    QColor chosen = QColorDialog::getColor(ToQColor(colour_), this);
    // QColorDialog returns an invalid colour on cancel, so the old value stays. Only red, green
    // and blue are carried into the new value.
    if (chosen.isValid()) {
        SetValue(Colour::FromRgb(static_cast<std::uint8_t>(chosen.red()),
                                 static_cast<std::uint8_t>(chosen.green()),
                                 static_cast<std::uint8_t>(chosen.blue())));
    }
}

FontButton::FontButton(const Font& font, QWidget* parent) : QPushButton(parent) {
    SetValue(font);
    connect(this, &QPushButton::clicked, this, &FontButton::Choose);
}

void FontButton::SetValue(const Font& font) {
    font_ = font;
    // The button text lists the name and size, then bold and italic when set, e.g. "name, 10,
    // bold".
    QString text = ToQString(font.name) + QStringLiteral(", ") + QString::number(font.size);
    if (font.bold) text += QStringLiteral(", bold");
    if (font.italic) text += QStringLiteral(", italic");
    setText(text);
}

void FontButton::Choose() {
    bool chosen = false;
    QFont font = QFontDialog::getFont(&chosen, ToQFont(font_), this);
    if (chosen) {
        Font value = FromQFont(font);
        // QFont holds no colour, so the colour of the old value is carried into the new one.
        value.colour = font_.colour;
        SetValue(value);
    }
}

QString NumberBoxText(double value) {
    // 'g' with 12 significant digits drops trailing zeros, so 2.50 becomes "2.5". With a ','
    // separator it becomes "2,5".
    QString text = QString::number(value, 'g', 12);
    char separator = ProgramLocale().decimal_separator;
    if (separator != '.') text.replace(u'.', QChar::fromLatin1(separator));
    return text;
}

std::optional<double> NumberBoxValue(const QLineEdit& box) {
    // Blanks around the number are trimmed before the locale parses it.
    return ProgramLocale().ParseNumber(ToStdString(box.text().trimmed()));
}

}  // namespace vorlant
