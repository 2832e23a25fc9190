/*
 * Puts a fixed-size modal dialog in front of a state object, state_, which holds the texts,
 * colours and captions of its controls and decides what each edit and button does. Fill loads the
 * controls from the state, once in the constructor and again on every later show. User edits are
 * written into the state, reported with FieldChanged and read back through MirrorBox, so the state
 * has the last word on text and colours. OK closes only when the state reports Closed; Cancel and
 * Escape always close.
 */
#include "shared-windows/widgets/properties_dialog_widget.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "common/free_text.h"
#include "shared-windows/state/properties_dialog_layout.h"

#include "platform/busy_pointer.h"
#include "platform/control_place_rect.h"
#include "platform/desktop_shell.h"
#include "platform/free_text_box.h"
#include "platform/number_box.h"
#include "platform/refused_characters.h"
#include "platform/text_edit_link_target.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

namespace places = properties_dialog_places;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A colour of the layouts (blue-green-red) as a style-sheet colour.
QString Css(std::int32_t bgr) {
    // The low byte is red: 0x0000FF gives "rgb(255, 0, 0)", and 0xFF0000 gives "rgb(0, 0, 255)".
    return QString("rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
}

}  // namespace

PropertiesDialogWidget::PropertiesDialogWidget(ProgramContext& ctx, PropertiesOwner& owner,
                                               PropertiesCaptions captions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(ctx, owner, captions) {
    setObjectName("frmProprieta");
    setModal(true);
    // The layout's twips are converted to pixels, then the window border's fixed pixel sizes are
    // added.
    setFixedSize(PixelsOfTwips(places::kWidth) + places::kBorderWidthPixels,
                 PixelsOfTwips(places::kHeight) + places::kBorderHeightPixels);

    auto* line = new QFrame(this);
    line->setGeometry(0, places::kTopLineTopPixels, PixelsOfTwips(places::kTopLineLength),
                      places::kTopLineThicknessPixels);
    line->setStyleSheet(QString("background-color: %1;").arg(FromBgr(kBoxDesignerBlue).name()));

    auto* panel = new QFrame(this);
    panel->setGeometry(PixelRectOfTwips(places::kPanel));
    panel->setStyleSheet("QFrame { background-color: rgb(240, 240, 240); }");
    bar_ = new QLabel(panel);
    bar_->setTextFormat(Qt::PlainText);  // the caption names the project or driver
    QLabel* bar = bar_;
    bar->setObjectName("imgCaption");
    bar->setGeometry(PixelRectOfTwips(places::kCaptionBar));
    bar->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4b5563, stop:1 #1f2937);"
        "color: white; font-weight: bold; font-size: 10pt; padding-left: 8px;");

    // The order of these names matches the order of the label captions in Fill, which sets label i
    // from entry i.
    const char* labelNames[4] = {"lblNome", "lblAutore", "lblData", "lblNote"};
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new QLabel(panel);
        labels_[i]->setObjectName(labelNames[i]);
        labels_[i]->setGeometry(PixelRectOfTwips(places::kLabels[static_cast<std::size_t>(i)]));
        labels_[i]->setStyleSheet("background: transparent; color: black;");
    }
    // The programs' own face: a family named here may be missing, and the
    // machine's substitute for it may be a monospace face.
    QFont boxFont = font();
    boxFont.setPointSizeF(8.25);
    boxFont.setBold(true);
    // Every line edit is filtered by the dialog, so eventFilter can select its whole text when it
    // gets the focus.
    auto edit = [&](const ControlPlace& place, const char* name) {
        auto* e = new QLineEdit(panel);
        e->setGeometry(PixelRectOfTwips(place));
        e->setObjectName(name);
        e->setFont(boxFont);
        e->installEventFilter(this);
        return e;
    };
    name_ = edit(places::kNameBox, "txtNomeProgetto");
    designer_ = edit(places::kDesignerBox, "txtAutore");
    date_ = edit(places::kDateBox, "txtData");
    notes_ = new FreeTextEdit(panel);
    notes_->setObjectName("rtbNote");
    notes_->TextCut = [this] {
        ProgramContext& ctx = state_.Context();
        // Nothing is shown when the context has no Ui.
        if (ctx.Ui) ctx.Ui->ShowMessage(FreeTextCutMessage(ctx), MessageIcon::Exclamation);
    };
    notes_->setGeometry(PixelRectOfTwips(places::kNotesBox));
    notes_->setAcceptRichText(false);
    // Lines break between words only. Breaking a word anywhere makes the
    // layout look for a word end first on every line, which takes minutes
    // for a long text with no blank (a pasted link list, an encoded block).
    notes_->setWordWrapMode(QTextOption::WordWrap);
    notes_->setStyleSheet("QTextEdit { background-color: white; color: black; }");
    // Without mouse tracking, the viewport would get move events only while a button is held, and
    // the pointer could not react to links.
    notes_->viewport()->setMouseTracking(true);
    notes_->viewport()->installEventFilter(this);
    if (captions.quoteRefusal > 0) {
        // The program's file holds no double quote: one is refused as it is
        // typed or pasted, and the user told why.
        auto reason = [this, number = captions.quoteRefusal] {
            return QString::fromStdString(LanguageTextOr(state_.Context(), number, kQuoteRefusal));
        };
        RefuseCharacters(name_, kCharactersNoFileHolds, reason);
        RefuseCharacters(designer_, kCharactersNoFileHolds, reason);
        notes_->RefusedCharacters = QString::fromLatin1(kCharactersNoFileHolds);
        notes_->Refused = [this, reason] { ShowRefusal(notes_, reason()); };
    }

    ok_ = new QPushButton(this);
    ok_->setObjectName("cmdOk");
    ok_->setGeometry(PixelRectOfTwips(places::kOkButton));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setGeometry(PixelRectOfTwips(places::kCancelButton));
    // The notes box is left out of the tab chain; with click focus only, Tab and Shift+Tab skip
    // it.
    setTabOrder(name_, designer_);
    setTabOrder(designer_, date_);
    setTabOrder(date_, ok_);
    setTabOrder(ok_, cancel_);
    notes_->setFocusPolicy(Qt::ClickFocus);

    // Fill runs before the signals are connected, so loading the notes does not report a change to
    // the state.
    Fill();

    const std::pair<QLineEdit*, PropertiesDialog::Field> fields[] = {
        {name_, PropertiesDialog::Name}, {designer_, PropertiesDialog::Designer}, {date_, PropertiesDialog::Date}};
    for (const auto& [box, field] : fields) {
        // The structured bindings are copied into plain locals so the lambda captures them by
        // value.
        QLineEdit* e = box;
        const PropertiesDialog::Field f = field;
        // textEdited fires only for the user's own edits, never for setText, so MirrorBox writing
        // the box back does not come round again.
        connect(e, &QLineEdit::textEdited, this, [this, e, f](const QString& text) {
            // Any field other than Name or Designer maps to the date box.
            TextBoxState* s = f == PropertiesDialog::Name       ? &state_.txtNomeProgetto
                              : f == PropertiesDialog::Designer ? &state_.txtAutore
                                                                : &state_.txtData;
            s->Text = text.toStdString();
            state_.FieldChanged(f);
            // Mirrored after FieldChanged, because the state may have rewritten this box's text or
            // colours.
            MirrorBox(e, *s);
        });
    }
    connect(notes_, &QTextEdit::textChanged, this, [this] {
        // Formatting changes made while marking the link also fire textChanged; they must not
        // count as an edit.
        if (highlighting_) return;
        state_.rtbNote = notes_->toPlainText().toStdString();
        state_.FieldChanged(PropertiesDialog::Notes);
    });
    connect(ok_, &QPushButton::clicked, this, &PropertiesDialogWidget::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, &PropertiesDialogWidget::cmdCancel_Click);
    name_->setFocus();
}

PropertiesDialogWidget::~PropertiesDialogWidget() = default;

void PropertiesDialogWidget::Fill() {
    // With -1, Mirror moves the focus to no box until the state picks one.
    state_.FocusedField = -1;
    state_.Load();
    setWindowTitle(Q(state_.Caption));
    bar_->setText(Q(state_.Caption));
    const LabelState* captionsOf[4] = {&state_.lblNome, &state_.lblAutore, &state_.lblData, &state_.lblNote};
    for (int i = 0; i < 4; ++i) labels_[i]->setText(Q(captionsOf[i]->Caption));
    ok_->setText(Q(state_.OkCaption));
    cancel_->setText(Q(state_.CancelCaption));
    QFont notesFont = notes_->font();
    notesFont.setBold(true);
    notes_->setFont(notesFont);
    notes_->SetFreeText(Q(state_.rtbNote));
    // The link is marked only after the text is in the box, and mirroring comes last so the boxes
    // show the loaded state.
    HighlightLink();
    Mirror();
}

void PropertiesDialogWidget::showEvent(QShowEvent* event) {
    // A dialog shown again is filled again from its program's values.
    if (shown_) Fill();
    shown_ = true;
    QDialog::showEvent(event);
    name_->setFocus();
}


void PropertiesDialogWidget::MirrorBox(QLineEdit* edit, const TextBoxState& box) {
    // setText only when the text differs, because setText moves the caret to the end and clears
    // the undo history while the user types; the blocker keeps its textChanged from reaching any
    // slot.
    if (edit->text() != Q(box.Text)) {
        const QSignalBlocker block(edit);
        edit->setText(Q(box.Text));
    }
    edit->setStyleSheet(QString("QLineEdit { background-color: %1; color: %2; }")
                            .arg(Css(box.BackColor), Css(box.ForeColor)));
}

void PropertiesDialogWidget::Mirror() {
    MirrorBox(name_, state_.txtNomeProgetto);
    MirrorBox(designer_, state_.txtAutore);
    MirrorBox(date_, state_.txtData);
    QLineEdit* boxes[3] = {name_, designer_, date_};
    // Only 0 to 2 name a box; -1 or any other value leaves the focus where it is.
    if (state_.FocusedField >= 0 && state_.FocusedField < 3) boxes[state_.FocusedField]->setFocus();
}

void PropertiesDialogWidget::HighlightLink() {
    if (!state_.Captions().markLink) return;
    highlighting_ = true;
    TextEditLinkTarget target(notes_);
    const std::string link = EvidenziaLink(target);
    highlighting_ = false;
    (void)link;
}

void PropertiesDialogWidget::cmdOk_Click() {
    {
        // The scope ends the busy pointer before done() can close the dialog.
        BusyPointer busy;
        state_.FocusedField = -1;
        state_.cmdOk_Click();
        Mirror();
    }
    // When the state does not report Closed, the dialog stays open, showing whatever the state
    // mirrored into the boxes.
    if (state_.Closed) done(QDialog::Accepted);
}

void PropertiesDialogWidget::cmdCancel_Click() {
    state_.cmdCancel_Click();
    done(QDialog::Rejected);
}

// Escape and the window's close go through the same cancel path as the Cancel button.
void PropertiesDialogWidget::reject() { cmdCancel_Click(); }

bool PropertiesDialogWidget::PointerOverNotes(const QPoint& viewportPoint) {
    // The word is looked up in the text as it stands; the marking of the
    // link is left alone so that the caret stays where the user put it.
    const int n = notes_->cursorForPosition(viewportPoint).position();
    const std::string link = state_.LinkUnderPointer(n);
    if (!link.empty()) {
        state_.LinkCorrente = link;
        notes_->viewport()->setCursor(Qt::PointingHandCursor);
        return true;
    }
    notes_->viewport()->setCursor(Qt::IBeamCursor);
    return false;
}

void PropertiesDialogWidget::NotesDoubleClicked() {
    if (state_.LinkCorrente.empty()) return;
    if (!shell_) {
        // When no shell is set, one desktop shell is made on first use and kept for the dialog's
        // life.
        ownShell_ = std::make_unique<DesktopShell>();
        shell_ = ownShell_.get();
    }
    ApriDocumento(*shell_, state_.LinkCorrente);
}

bool PropertiesDialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == notes_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            PointerOverNotes(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            NotesDoubleClicked();
        }
        // Returning false lets the viewport still handle the event itself, such as selecting or
        // selecting a word on a double click.
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // The select-all is delayed by a zero timer so it runs after the focus-in and after any
        // click that placed the caret, which would otherwise clear the selection. Tying the timer
        // to the box drops it if the box is destroyed first.
        if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zeph
