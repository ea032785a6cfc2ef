#include "qtview/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qtview {

bool LoadQtTranslations(QCoreApplication& app) {
  return LoadQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool LoadQtTranslations(QCoreApplication& app, const QString& directory) {
  // Loading maps the catalogue into memory and looks a word up only when
  // Qt asks for it, so the window does not wait on it.
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_ru"), directory) &&
      QCoreApplication::installTranslator(translator)) {
    return true;
  }
  delete translator;
  return false;
}

}  // namespace qtview
