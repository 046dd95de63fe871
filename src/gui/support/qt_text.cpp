/*
 * Converts between the program's UTF-8 strings, paths, fonts and colours and the matching Qt
 * types, and fetches catalogue texts as QString.
 */
#include "gui/support/qt_text.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <array>

#include "core/text/catalogue.h"
#include "platform/text/letter_case.h"

namespace vorlant {

QString ToQString(std::string_view text) {
    // The length is passed explicitly, so the view need not end in a null and embedded nulls are
    // kept.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStdString(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString CatalogueQText(int number) {
    return ToQString(CatalogueText(number));
}

QString PathToQString(const std::filesystem::path& path) {
    return ToQString(path.string());
}

std::filesystem::path QStringToPath(const QString& text) {
    return std::filesystem::path(ToStdString(text));
}

QFont ToQFont(const Font& font) {
    QFont result(ToQString(font.name));
    // A size of zero or less keeps QFont's default point size.
    if (font.size > 0) result.setPointSize(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strike_out);
    // Fixed pitch is guessed from the upper-cased name, so "Courier New" gets the TypeWriter hint,
    // and if that family is not installed the system's fixed font family takes its place.
    std::string name = AsciiUpper(font.name);
    bool fixed_pitch = name.find("COURIER") != std::string::npos ||
                       name.find("MONO") != std::string::npos ||
                       name.find("CONSOL") != std::string::npos;
    if (fixed_pitch) {
        result.setStyleHint(QFont::TypeWriter);
        if (!QFontDatabase::families().contains(result.family())) {
            QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            result.setFamily(system.family());
        }
    }
    return result;
}

Font FromQFont(const QFont& font) {
    Font result;
    result.name = ToStdString(font.family());
    // pointSize is -1 for a font sized in pixels, and that case is stored as 10.
    result.size = font.pointSize() > 0 ? font.pointSize() : 10;
    result.bold = font.bold();
    result.italic = font.italic();
    result.underline = font.underline();
    result.strike_out = font.strikeOut();
    return result;
}

QColor ToQColor(Colour colour) {
    // System, none and default colours all become the palette's window-text colour.
    if (colour.IsSystemColour() || colour == kColourNone || colour == kColourDefault) {
        return QGuiApplication::palette().color(QPalette::WindowText);
    }
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}

QColor StandardColour(int index) {
    static constexpr std::array<QRgb, 16> kColours = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0xFFFF00, 0x800080, 0x008080,
        0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Any index outside 0..15 gives black.
    if (index < 0 || index >= static_cast<int>(kColours.size())) return QColor(Qt::black);
    return QColor(kColours[static_cast<std::size_t>(index)]);
}

}  // namespace vorlant
