// The desktop matches the program's windows to its menu entry by the names
// the program gives itself.
#include <string>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "shell/Identity.h"
#include "tests/support/Files.h"

namespace {
std::string packagingFile(const std::string& name)
{
    return lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/packaging/" + name);
}
}  // namespace

TEST(Identity, TheDesktopEntryAndMetadataNameTheProgramsWindows)
{
    lex::nameApplication();
    const std::string id = QGuiApplication::desktopFileName().toStdString();
    const std::string entry = packagingFile(id + ".desktop");
    ASSERT_FALSE(entry.empty()) << id;
    const std::string windowClass = QCoreApplication::applicationName().toStdString();
    EXPECT_NE(entry.find("\nStartupWMClass=" + windowClass + "\n"), std::string::npos) << windowClass;
    EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=lexarbor\n"), std::string::npos);
    const std::string metadata = packagingFile(id + ".metainfo.xml");
    EXPECT_NE(metadata.find("<id>" + id + "</id>"), std::string::npos);
    EXPECT_NE(metadata.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
    // A display name would be added to the captions: the windows keep theirs.
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), windowClass);
}
