#pragma once
// The hex editor sheet: one tone file of the library, edited byte by byte.
#include "hexedit/hex_canvas_model.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace tb {

class HexEditCanvas;

class HexWnd : public QDialog, public HexCanvasOwner {
    Q_OBJECT
public:
    using LabelSource = std::function<std::string(int vampType, std::size_t offset)>;

    explicit HexWnd(QWidget* parent = nullptr);

    // Reads the whole library file `name` of `folder` into mSData, through the
    // library gate: a plain name, inside the folder with links resolved, a
    // regular file no larger than kHexMaxFileSize. On failure mSData stays as
    // it was and `error` says why. Save writes back through the same gate.
    bool openFileToHex(const QString& folder, const QString& name, QString* error = nullptr);
    // The same for the file at `path` (its folder and its name).
    bool openFileToHex(const QString& path, QString* error = nullptr);
    void setFileName(const QString& name);

    // The family whose dump layout labels the bytes, read at every pointer move.
    void setVampTypeSource(std::function<int()> source) { mVampType = std::move(source); }
    // Where the labels come from (tb::presetByteLabel unless a test says otherwise).
    void setByteLabelSource(LabelSource source) { mLabels = std::move(source); }
    void showBehringerInfo(HexInt offset);

    const std::string& data() const { return mSData; }
    const QString& pressedButton() const { return btnPressed; }

    HexEditCanvas* HexEditCanvas1 = nullptr;
    QPushButton* cancelBtn = nullptr;
    QTimer* Timer1 = nullptr;
    QScrollBar* HexBar = nullptr;
    QLabel* ByteField = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* saveBtn = nullptr;

    // HexCanvasOwner
    HexInt GetTotalDataLength() override;
    std::string GetData(HexInt length, HexInt offset) override;
    void InsertData(const std::string& data, HexInt offset) override;
    void ModifyData(const std::string& data, HexInt offset, HexInt length) override;
    void DeleteData(HexInt length, HexInt offset) override;
    void SetScrollMaximum(HexInt maximum) override;
    void SetScrollPageIncrement(HexInt step) override;
    void SetScrollPosition(HexInt topLine) override;

private:
    void saveBtn_Action();
    void cancelBtn_Action();
    void HexBar_ValueChanged(int value);
    bool writeFile(QString* error);

    bool mQuietScroll = false;
    std::string mSData;
    QString btnPressed;
    QString mFolder; // where the open file lives; empty while none is open
    QString mOpenName;
    QString mFileName;
    std::function<int()> mVampType;
    LabelSource mLabels;
};

enum class HexEditResult {
    NotOpened, // no plain name, or no such file: nothing shown
    Unreadable, // the user was told; nothing written
    Cancelled,
    Saved,
};

// The library page's Hex Editor button: opens `fileName` (the cell tag of the
// selected tone) from the library folder in a sheet over `parent`, and returns
// once the sheet is gone. `vampType` gives the main window's current device
// family (1 bass, 2 guitar, 0 none) whenever a byte label is shown.
HexEditResult setupHexWindow(QWidget* parent, const QString& libraryFolder, const QString& fileName,
                             std::function<int()> vampType);

} // namespace tb
