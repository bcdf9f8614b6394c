#pragma once
// The game window: the movie player, the level chooser, the instructions
// and the button back to the main window.

#include <cstdint>
#include <vector>

#include <QComboBox>
#include <QTextEdit>
#include <QPushButton>
#include <QWidget>

#include "game/WarmUp.h"
#include "platform/WindowFit.h"
#include "toolkit/ActivityRegistry.h"
#include "player/TShockwaveFlash.h"

namespace lex {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is shown again by "返回"; the game window stays above it.
    // Throws when a control (the player) cannot be created.  `ahead` is
    // what its player shares with the warm-up's.
    TForm2(QWidget* mainWindow, const ActivityRegistry& registry, WindowFrames& frames, WorkAhead& ahead);

    QPushButton* BitBtn1;
    QComboBox* ComboBox1;
    QTextEdit* Memo1;
    TShockwaveFlash* ShockwaveFlash1;

    // Gives the chooser its face, field and entries, once; the window's
    // first showing does it if nobody has.
    void prepareChooser();

    // The index the chooser reports: while its field is being edited, the
    // entry whose text the field holds exactly, else -1.
    int chooserIndex() const;

    // ShockwaveFlash1.ControlData, the player's stored settings: the
    // player's own defaults laid out (player/ControlData.h), 308 bytes.
    static const std::vector<std::uint8_t> kShockwaveFlash1ControlData;

    // How far the window is drawn smaller than the design to fit the screen.
    const WindowFit& fit() const { return *fit_; }

    // The first frames drawn off the screen while the student decides.
    WarmUp& warmUp() { return *warmUp_; }

public slots:
    void FormCreate();
    void ComboBox1Change();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent*) override;

private:
    WindowFit* fit_;
    QWidget* mainWindow_;
    WarmUp* warmUp_;
    bool editing_ = false;
};

}  // namespace lex
