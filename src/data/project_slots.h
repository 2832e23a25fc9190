#pragma once
// The 201 numbered slots of the project record: name, kind, unit and the
// value a new project gives each one. The numbers are fixed: the .tundo file
// stores the slots in numeric order, the .pbp import fills slots 0 to 120 by
// position and the .pgt file maps its items to slot numbers.
#include <array>
#include <optional>
#include <string_view>

namespace zeph {

enum class SlotKind { Unnamed, Text, Date, IntegerCode, Real, Boolean };

// Where a new project's value of a slot comes from.
enum class SlotDefault {
    None,             // a new project leaves the slot as it was
    LanguageString,   // language string `number`
    TodayShortDate,   // today's date as text
    Setting,          // settings item `number`, with its kind
    Integer,          // the whole number `number`
    Boolean,          // False for 0, True otherwise
    EmptyText,        // ""
    VoltageFromPower  // TensioneDaPotenza of Pg (slot 92)
};

struct SlotInfo {
    int index = 0;
    std::string_view name;  // "" for a slot without a name
    SlotKind kind = SlotKind::Unnamed;
    std::string_view unit;
    SlotDefault defaultKind = SlotDefault::None;
    int defaultNumber = 0;
};

constexpr int kProjectSlotCount = 201;

// The whole table, indexed by slot number.
const std::array<SlotInfo, kProjectSlotCount>& ProjectSlotTable();
const SlotInfo& ProjectSlot(int index);
// Whether a slot holds a number: a real, a whole-number code or a truth value.
bool ProjectSlotHoldsNumber(int index);
// Slot number of a name (exact match), or nothing.
std::optional<int> FindProjectSlot(std::string_view name);

// Names of the slots that the code addresses.
namespace slot {
constexpr int NomeProgetto = 0;
constexpr int Data = 2;
constexpr int Autore = 3;
constexpr int PercorsoAltoparlante = 4;
constexpr int Note = 7;
constexpr int TipoSistema = 9;
constexpr int Configurazione = 10;
constexpr int AllineamentoPbp = 11;
constexpr int GraficoChiusa = 12;
constexpr int F3dB = 13;
constexpr int XMax = 14;
constexpr int FXMax = 15;
constexpr int X0 = 16;
constexpr int Vc = 20;
constexpr int Fc = 21;
constexpr int Qtc = 22;
constexpr int Qec = 23;
constexpr int Qmc = 24;
constexpr int Res = 27;
constexpr int ResPiena = 28;
constexpr int CampoModificatoChiusa = 29;
constexpr int Vb = 30;
constexpr int Fb = 31;
constexpr int Ql = 32;
constexpr int Dt = 33;
constexpr int Lt = 34;
constexpr int QaReflex = 35;
constexpr int QpReflex = 36;
constexpr int QbReflex = 37;
constexpr int Riservato38 = 38;
constexpr int CampoModificatoReflex = 39;
constexpr int VcSim = 40;
constexpr int FcSim = 41;
constexpr int QtcSim = 42;
constexpr int AlfaSim = 43;
constexpr int QSim = 44;
constexpr int VbSim = 45;
constexpr int FbSim = 46;
constexpr int QlSim = 47;
constexpr int DtSim = 48;
constexpr int LtSim = 49;
constexpr int QaSim = 50;
constexpr int QpSim = 51;
constexpr int QbSim = 52;
constexpr int QecSim = 54;
constexpr int QmcSim = 55;
constexpr int SplSim = 56;
constexpr int CampoModificatoSim = 57;
constexpr int AssorbenteSim2 = 58;
constexpr int AssorbenteSim1 = 59;
constexpr int Vb1 = 60;
constexpr int Fb1 = 61;
constexpr int Ql1 = 62;
constexpr int Dt1 = 63;
constexpr int Vb2 = 64;
constexpr int Fb2 = 65;
constexpr int Ql2 = 66;
constexpr int Dt2 = 67;
constexpr int Lt1 = 68;
constexpr int Qa1 = 69;
constexpr int Qp1 = 70;
constexpr int Qb1 = 71;
constexpr int Lt2 = 72;
constexpr int Qa2 = 73;
constexpr int Qp2 = 74;
constexpr int Qb2 = 75;
constexpr int F3dBuPbp = 76;
constexpr int SplDR = 77;
constexpr int AssorbenteDR1 = 78;
constexpr int AssorbenteDR2 = 79;
constexpr int Ft = 80;
constexpr int Qt = 81;
constexpr int FiltroAttivoAbilitato = 82;
constexpr int FiltroAttivoInvertito = 83;
constexpr int Ra = 90;
constexpr int Ma = 91;
constexpr int Pg = 92;
constexpr int ReConfigurazione = 93;
constexpr int MmsConfigurazione = 94;
constexpr int Vg = 95;
constexpr int C = 110;
constexpr int Riservato111 = 111;
constexpr int L = 113;
constexpr int FiltroPassivoAbilitato = 119;
constexpr int F3dBPiena = 121;
constexpr int XMaxPiena = 123;
constexpr int FXMaxPiena = 125;
constexpr int X0Piena = 127;
constexpr int F3dBu = 128;
constexpr int Bobine = 129;
constexpr int Flm = 130;
constexpr int AllineamentoChiusa = 131;
constexpr int AllineamentoReflex = 132;
constexpr int AllineamentoSim = 133;
constexpr int AllineamentoDR = 134;
constexpr int VcPiena = 135;
constexpr int FcPiena = 136;
constexpr int QtcPiena = 137;
constexpr int QecPiena = 138;
constexpr int QmcPiena = 139;
constexpr int VolumeLordo1 = 140;
constexpr int VolumeLordo2 = 141;
constexpr int CorrezioneEstremo1 = 142;
constexpr int CorrezioneEstremo2 = 143;
constexpr int FileNomeCondotto1 = 144;
constexpr int FileNomeCondotto2 = 145;
constexpr int Riservato146 = 146;
constexpr int VolumeCondotto1 = 147;
constexpr int VolumeCondotto2 = 148;
constexpr int RapportoAllineamento = 149;
constexpr int Larghezza = 150;
constexpr int Altezza = 151;
constexpr int Profondita = 152;
constexpr int PosizioneX = 153;
constexpr int PosizioneY = 154;
constexpr int PosizioneZ = 155;
constexpr int Posizione2X = 156;
constexpr int Posizione2Y = 157;
constexpr int Posizione2Z = 158;
constexpr int VolumeAmbiente = 159;
constexpr int Assorbimento1 = 160;
constexpr int Assorbimento2 = 161;
constexpr int Assorbimento3 = 162;
constexpr int Assorbimento4 = 163;
constexpr int Assorbimento5 = 164;
constexpr int Assorbimento6 = 165;
constexpr int AssorbimentoMedio = 166;
constexpr int RT60 = 167;
constexpr int SuperficieAmbiente = 168;
constexpr int AmbienteAbilitato = 169;
}  // namespace slot

}  // namespace zeph
