#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// Which of a font's faces (ui::FacesFor) the window draws it in, found
// through fontconfig, where Qt finds its faces too.
namespace qtview {

// The first of `faces` that fontconfig has under that family name with
// Cyrillic letters, else the first, for Qt to match by the faces' kind: what
// Qt's font database would answer (QFontDatabase::writingSystems of the
// name), asked without it, so that it can be asked before there is one.
std::string FirstCyrillicFace(const std::vector<std::string>& faces);

// The face chosen for the font named `name`: FirstCyrillicFace of its
// ui::FacesFor faces, worked out once a name. Thread-safe.
QString InstalledFace(std::string_view name);

// fontconfig reads its configuration (some hundred XML files) and the font
// caches at its first use, and asking which faces are installed takes a
// good part of a millisecond more: together a sixth of the start's CPU,
// spent on the main thread the moment the window asks for its first face.
// Called on a thread of its own before the QApplication is made
// (app/Velmor.cpp), this loads that configuration and chooses the face of
// every font with stand-ins (ui::FontsWithStandIns) while Qt connects to
// the display. It must have returned before the first face is asked for, so
// that Qt does not load a configuration of its own meanwhile. fontconfig
// keeps one configuration per process, whichever thread loaded it: the faces
// found, and every pixel drawn with them, are the same.
void FindFacesInAdvance();

}  // namespace qtview
