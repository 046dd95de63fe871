#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <optional>

#include "platform/ini/colour.h"
#include "platform/ini/font.h"

class QLineEdit;

namespace vorlant {

// The controls the chart dialogs share: a button that shows a colour and picks another,
// a button that shows a font and picks another, and number boxes in the program's
// decimal separator.

class ColourButton : public QPushButton {
    Q_OBJECT

public:
    explicit ColourButton(Colour colour, QWidget* parent = nullptr);
    Colour Value() const { return colour_; }
    void SetValue(Colour colour);

private:
    void Choose();
    Colour colour_;
};

class FontButton : public QPushButton {
    Q_OBJECT

public:
    explicit FontButton(const Font& font, QWidget* parent = nullptr);
    const Font& Value() const { return font_; }
    void SetValue(const Font& font);

private:
    void Choose();
    Font font_;
};

// A number as the boxes show it: as few digits as it needs, the program's separator.
QString NumberBoxText(double value);
// The number in a box, written with "." or the program's separator; nullopt otherwise.
std::optional<double> NumberBoxValue(const QLineEdit& box);

}  // namespace vorlant
