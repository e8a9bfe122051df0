#pragma once

#include <QSettings>

#include "platform/settings_store.h"

namespace kestrix {

// The settings store of the window: QSettings("Q9XJW Software", "Kestrix") in the platform's
// native format (the registry on Windows, an INI file under ~/.config elsewhere), or a given
// INI file. Groups are nested keys ("Contests/ARRL_FD").
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);

    std::optional<std::string> Read(const std::string& group,
                                    const std::string& key) const override;
    void Write(const std::string& group, const std::string& key, const std::string& value) override;
    bool Sync() override;
    std::string Location() const override;

private:
    QSettings settings_;
};

}  // namespace kestrix
