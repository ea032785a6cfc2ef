#pragma once

#include <QString>

class QCoreApplication;

namespace qtview {

// Gives Qt's own words (an edit box's menu, the names of accessible
// actions) in Russian, the window's language, whatever the user's locale,
// from Qt's translations directory or from `directory`. True when they were
// found there; without them those words stay English and nothing else
// changes. They last as long as `app`.
bool LoadQtTranslations(QCoreApplication& app);
bool LoadQtTranslations(QCoreApplication& app, const QString& directory);

}  // namespace qtview
