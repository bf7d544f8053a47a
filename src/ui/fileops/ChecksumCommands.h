#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "core/base/Digest.h"
#include "core/fileops/ChecksumRun.h"
#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class ChecksumDialog;

// The checksum commands: "CRC32", "MD5" and "SHA256" (the Items menu's CRC322, MD52, SHA2562
// and the item list's context menu's CRC321, MD53, SHA2561) compute the checksums of the
// selected files behind the window's guard and show them in the "Checksum" dialog (TForm19),
// whose "Save", "Copy" and "Verify..." run here.
class ChecksumCommands : public QObject {
    Q_OBJECT

public:
    explicit ChecksumCommands(const WindowContext& context);
    ~ChecksumCommands() override;

    // The Items menu's entries, then the context menu's, each in the order CRC32, MD5, SHA256.
    std::vector<QAction*> menuActions() const { return {crc32_, md5_, sha256_}; }
    std::vector<QAction*> contextActions() const {
        return {crc32Context_, md5Context_, sha256Context_};
    }

    // The "Checksum" dialog lives as long as the window.
    void createDialogs();
    // A scan or a batch runs: no checksum run starts until it is over.
    void setRunActive(bool active);

    // CRC32Click, MD52Click and SHA-256 beside them.
    void checksumSelectedItems(DigestKind kind);

signals:
    // The rename bar's field is emptied after a checksum run.
    void renameBarClearRequested();

private:
    QAction* addAction(const QString& caption, const QString& name, DigestKind kind);
    BatchEnvironment environment();
    // BitBtn3Click, BitBtn4Click, and the list check.
    void save();
    void copy();
    void verify();

    WindowContext context_;
    QAction* crc32_ = nullptr;
    QAction* crc32Context_ = nullptr;
    QAction* md5_ = nullptr;
    QAction* md5Context_ = nullptr;
    QAction* sha256_ = nullptr;
    QAction* sha256Context_ = nullptr;
    ChecksumDialog* dialog_ = nullptr;
    std::vector<ChecksumPair> pairs_;  // the checksum list the dialog shows
    bool runActive_ = false;
};

}  // namespace kestrix::ui
