#include "app/qt_settings_store.h"

#include <QDir>

#include "app/latin1.h"

namespace kestrix {

namespace {
QString KeyOf(const std::string& group, const std::string& key) {
    return ToQString(group) + QLatin1Char('/') + ToQString(key);
}
}  // namespace

QtSettingsStore::QtSettingsStore() : settings_("Q9XJW Software", "Kestrix") {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(iniFile, QSettings::IniFormat) {}

std::optional<std::string> QtSettingsStore::Read(const std::string& group,
                                                 const std::string& key) const {
    const QVariant value = settings_.value(KeyOf(group, key));
    if (!value.isValid()) return std::nullopt;
    return ToStdString(value.toString());
}

void QtSettingsStore::Write(const std::string& group, const std::string& key,
                            const std::string& value) {
    settings_.setValue(KeyOf(group, key), ToQString(value));
}

bool QtSettingsStore::Sync() {
    settings_.sync();
    // The status keeps the session's first failure. A format error in the file read at start
    // does not stop the writing.
    return settings_.status() != QSettings::AccessError;
}

std::string QtSettingsStore::Location() const {
    return ToStdString(QDir::toNativeSeparators(settings_.fileName()));
}

}  // namespace kestrix
