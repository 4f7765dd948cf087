// The group file read at Open and written at the close. A file that cannot be
// read whole is never replaced unseen: it is kept aside under another name,
// or, when even that fails, left where it is.
#include "library/group_file.h"
#include "library/group_store.h"
#include "library/list_box.h"
#include "platform/library_gate.h"
#include "platform/paths.h"
#include "shell/lifecycle_log.h"
#include "shell/main_wnd.h"

#include <QFile>
#include <QMessageBox>

namespace g = tb::groups;

namespace {

std::filesystem::path folder()
{
    return std::filesystem::path(QFile::encodeName(tb::libraryFolder()).toStdString());
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString gateText(const tb::GateResult& r, std::string_view name)
{
    return QString::fromStdString(tb::gateMessage(r, name));
}

// "Group Presets.gyx.damaged", else the same with " 2", " 3", ... : an older
// damaged file is never replaced either.
std::string freeDamagedName(const std::filesystem::path& dir)
{
    std::string name(g::kDamagedGroupFileName);
    for (int n = 2; n < 1000; ++n) {
        if (tb::resolveLibraryFile(dir, name).error == tb::GateError::Missing)
            return name;
        name = std::string(g::kDamagedGroupFileName) + ' ' + std::to_string(n);
    }
    return {};
}

} // namespace

void mainWND::userToneListFileLoad()
{
    tb::logStep("userToneListFileLoad");
    const auto dir = folder();
    std::vector<uint8_t> bytes;
    const tb::GateResult read = tb::readLibraryFile(dir, g::kGroupFileName, bytes);
    if (read.error == tb::GateError::Missing || read.error == tb::GateError::NoFolder)
        return;  // first run: no groups yet
    if (!read) {
        groupFileProtected = true;
        groupFileProblem = gateText(read, g::kGroupFileName);
        QMessageBox::warning(this, QStringLiteral("Tonebench"),
                             QStringLiteral("Your groups could not be read.\n%1\nThe group file is left as it is.")
                                 .arg(groupFileProblem));
        return;
    }

    const g::DecodedGroupFile file = g::decodeGroupFile(bytes);
    if (presetLB) {
        for (const std::string& name : g::acceptLoadedNames(file.content.names)) {
            if (std::size_t(presetLB->rowCount()) > g::kMaxGroups)
                break;
            presetLB->addRow({qs(name)});
        }
    }
    for (const std::string& entry : file.content.entries)
        userToneList << qs(entry);
    if (file.exact)
        return;

    // Keep the damaged file: copy it aside, then take it out of the way, so
    // that the close writes a clean file without destroying it.
    const std::string aside = freeDamagedName(dir);
    tb::GateResult kept;
    if (aside.empty())
        kept.error = tb::GateError::WriteFailed;
    else
        kept = tb::writeLibraryFile(dir, aside, bytes);
    if (kept) {
        (void)tb::removeLibraryFile(dir, g::kGroupFileName);  // the close replaces it in any case
        QMessageBox::warning(this, QStringLiteral("Tonebench"),
                             QStringLiteral("The group file \"%1\" is damaged. The groups that could be read are "
                                            "shown; the file itself is kept as \"%2\".")
                                 .arg(qs(g::kGroupFileName), qs(aside)));
        return;
    }
    groupFileProtected = true;
    groupFileProblem = QStringLiteral("The group file \"%1\" is damaged and could not be kept aside.")
                           .arg(qs(g::kGroupFileName));
    QMessageBox::warning(this, QStringLiteral("Tonebench"),
                         groupFileProblem + QStringLiteral(" The groups that could be read are shown; the file "
                                                           "will not be replaced."));
}

void mainWND::userToneListFileSave()
{
    tb::logStep("userToneListFileSave");
    auto warn = [this](const QString& why) {
        QMessageBox::warning(this, QStringLiteral("Tonebench"), QStringLiteral("Your groups were not saved.\n") + why);
    };
    if (groupFileProtected) {
        warn(groupFileProblem);
        return;
    }
    g::GroupFileContent content;
    for (int r = 1; presetLB && r < presetLB->rowCount(); ++r)
        content.names.push_back(presetLB->cell(r, 0).toUtf8().toStdString());
    content.entries.reserve(std::size_t(userToneList.size()));
    for (const QString& e : userToneList)
        content.entries.push_back(e.toUtf8().toStdString());
    // No groups and no file yet: nothing to keep, and nothing to report when
    // there is no library folder to write into.
    if (content.names.empty() && content.entries.empty()) {
        const tb::GateError now = tb::resolveLibraryFile(folder(), g::kGroupFileName).error;
        if (now == tb::GateError::Missing || now == tb::GateError::NoFolder)
            return;
    }
    const std::vector<uint8_t> bytes = g::encodeGroupFile(content);
    if (bytes.empty()) {
        warn(QStringLiteral("There are more groups or group entries than the group file can hold."));
        return;
    }
    const tb::GateResult r = tb::writeLibraryFile(folder(), g::kGroupFileName, bytes);
    if (!r)
        warn(gateText(r, g::kGroupFileName));
}
