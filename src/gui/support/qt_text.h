#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini/colour.h"
#include "platform/ini/font.h"

namespace vorlant {

// The engine holds UTF-8 text, plain fonts and colours; widgets hold QString, QFont and
// QColor. These are the only crossings.

QString ToQString(std::string_view text);
std::string ToStdString(const QString& text);

// Catalogue text `number` for a widget.
QString CatalogueQText(int number);

// File names: the engine's paths and the text a dialog shows or returns.
QString PathToQString(const std::filesystem::path& path);
std::filesystem::path QStringToPath(const QString& text);

// A remembered font; a name the system lacks falls back to a font of the same kind
// (fixed-pitch for the usual fixed-pitch names).
QFont ToQFont(const Font& font);
Font FromQFont(const QFont& font);

// A settings colour (plain colours; system colours take the palette's text colour).
QColor ToQColor(Colour colour);

// One of the sixteen standard colours of scripts, by index; black for any other index.
QColor StandardColour(int index);

}  // namespace vorlant
