#pragma once
// The curves tab of the driver program: the imported-response panel (import,
// level and delay matching, join) and the imported-impedance panel (import,
// join, whole copy). It shows the curve view's state and forwards the
// user's actions to it.
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "driver-editor/procedures/curve_view.h"
#include "platform/image_button.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zeph {

class CurveViewPanel : public QWidget {
public:
    CurveViewPanel(CurveView& view, QWidget* parent = nullptr);

    // Mirrors the curve view's texts and states.
    void Refresh();
    // The captions of the current language ("lblLivello", ... by name).
    void SetTexts(const std::function<std::string(const std::string&)>& caption,
                  const std::function<std::string(const std::string&)>& tooltip);

    // The actions, as the panel's controls and the Driver menu run them.
    void ImportResponse();
    void ImportImpedance();
    void JoinResponse();
    void JoinImpedance();
    void UseImportedImpedance();
    void ApplyLevel();
    void ApplyDelay();
    // One step of the level or delay box (+1 or -1), then applied.
    void StepLevel(int direction);
    void StepDelay(int direction);
    // A click in the graph at grid point k.
    void GraphClicked(int k);
    // The response and impedance import panels on or off as a whole (the
    // window keeps them as the Driver menu's import items).
    void SetImportPanelsEnabled(bool response, bool impedance);

    // Called after an action that changed the session (menus to refresh).
    std::function<void()> Changed;

    QWidget* ResponsePanel() const { return picCurvaRisposta_; }
    QWidget* ImpedancePanel() const { return picCurvaImpedenza_; }
    QLineEdit* ResponseFileBox() const { return txtFileRispostaValue_; }
    QLineEdit* ImpedanceFileBox() const { return txtFileImpedenzaValue_; }
    QLineEdit* LevelBox() const { return txtLivello_; }
    QLineEdit* DelayBox() const { return txtRitardo_; }
    QLabel* DistanceLabel() const { return lblDistanzaValue_; }
    QLineEdit* ResponseJoinBox() const { return txtFrequenzaUnioneRisposta_; }
    QLineEdit* ImpedanceJoinBox() const { return txtFrequenzaUnioneImpedenza_; }
    QCheckBox* UseImportedPhase() const { return chkUsaFaseImportata_; }
    QPushButton* ResponseJoinButton() const { return cmdUnioneRisposta_; }
    QPushButton* ImpedanceJoinButton() const { return cmdUnioneImpedenza_; }
    QPushButton* WholeImpedanceButton() const { return cmdUsaImpedenzaImportata_; }
    ImageButton* ImportResponseImage() const { return imgImportaRisposta_; }
    ImageButton* ImportImpedanceImage() const { return imgImportaImpedenza_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadBoxes();
    void Done();

    CurveView& view_;
    // The press look's pair of flags, shared by the two import images.
    ImageButton::PressFlags pressFlags_;
    QWidget* picCurvaRisposta_ = nullptr;
    QWidget* picCurvaImpedenza_ = nullptr;
    QLabel* lblCaptionCurvaRisposta_ = nullptr;
    QLabel* lblCaptionCurvaImpedenza_ = nullptr;
    QLineEdit* txtFileRispostaValue_ = nullptr;
    ImageButton* imgImportaRisposta_ = nullptr;
    QLineEdit* txtLivello_ = nullptr;
    QToolButton* imgPlusLivello_ = nullptr;
    QToolButton* imgMinusLivello_ = nullptr;
    QLineEdit* txtRitardo_ = nullptr;
    QToolButton* imgPlusRitardo_ = nullptr;
    QToolButton* imgMinusRitardo_ = nullptr;
    QLabel* lblDistanzaValue_ = nullptr;
    QLineEdit* txtFrequenzaUnioneRisposta_ = nullptr;
    QCheckBox* chkUsaFaseImportata_ = nullptr;
    QPushButton* cmdUnioneRisposta_ = nullptr;
    QLineEdit* txtFileImpedenzaValue_ = nullptr;
    ImageButton* imgImportaImpedenza_ = nullptr;
    QLineEdit* txtFrequenzaUnioneImpedenza_ = nullptr;
    QPushButton* cmdUnioneImpedenza_ = nullptr;
    QPushButton* cmdUsaImpedenzaImportata_ = nullptr;
    // What each box and the phase check box last agreed on with the view,
    // written by a refresh or read by an action. A refresh writes a box only
    // when the view has moved on since, so that what the user is typing
    // outlasts a refresh made for anything else (a language switch, a save).
    std::map<const QLineEdit*, std::string> agreedTexts_;
    std::optional<bool> agreedWholePhase_;
};

}  // namespace zeph
