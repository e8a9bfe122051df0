/*
 * Writes values through one QtSettingsStore, then reads them back through a fresh store on the
 * same ini file.
 */
#include "app/qt_settings_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kestrix {
namespace {

TEST(QtSettingsStore, ValuesSurviveInGroupsAsLatin1Text) {
    QTemporaryDir folder;
    const QString file = folder.filePath("Kestrix.ini");
    {
        QtSettingsStore store(file);
        store.Write("Setup", "Max Speed", "8");
        store.Write("Setup", "Callsign", "DL\xe4X");
        store.Write("Contests/ARRL_FD", "Class", "2A");
    }
    QtSettingsStore store(file);
    EXPECT_EQ(store.Read("Setup", "Max Speed"), "8");
    EXPECT_EQ(store.ReadInt("Setup", "Max Speed", 0), 8);
    EXPECT_EQ(store.Read("Setup", "Callsign"), "DL\xe4X");
    EXPECT_EQ(store.Read("Contests/ARRL_FD", "Class"), "2A");
    // Keys belong to their group: Class exists only under Contests/ARRL_FD.
    EXPECT_EQ(store.Read("Setup", "Class"), std::nullopt);
    EXPECT_EQ(store.Read("Setup", "Pitch"), std::nullopt);
}

}  // namespace
}  // namespace kestrix
