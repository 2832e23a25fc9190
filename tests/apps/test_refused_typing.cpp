// Esc after a value typed and refused, and keys and pastes refused while
// typing: the real main window, real keys, both languages where a text is
// said.
#include "apps/typed_values_fixture.h"

namespace {

// The same windows, as a suite of its own.
class RefusedTyping : public TypedValuesAtCommands {};

TEST_F(RefusedTyping, EscAfterARefusedValueKeepsTheAlignmentBeforeIt) {
    constexpr int kNoAlignment = 0, kB4 = 3, kButterworth = 3, kQtc = 3, kDoubleReflexType = 3, kQl = 3, kFt = 0;
    const struct {
        const char* name;
        const char* sample;  // none: a new project
        int type;
        std::vector<int> alignments;  // picked in turn
        int box;
        const char* refused;
        Where typedIn = Where::Project;  // the project window or the active filter window
        Where escIn = Where::Project;
    } cases[] = {
        {"vented sample, B4, Fb 0", "vented-box.tundo", 1, {kB4}, kFb, "0"},
        {"vented sample, B4 then ---, Fb 0", "vented-box.tundo", 1, {kB4, kNoAlignment}, kFb, "0"},
        {"sealed sample, Butterworth, Qtc 0.3", "sealed-box.tundo", kSealedType, {kButterworth}, kQtc, "0.3"},
        {"new project, Butterworth first, Qtc 0.3", nullptr, kSealedType, {kButterworth}, kQtc, "0.3"},
        {"vented sample, the double reflex chosen, Ql 4.5", "vented-box.tundo", kDoubleReflexType, {}, kQl, "4.5"},
        {"vented sample, B4, Ft 0, Esc in Ft", "vented-box.tundo", 1, {kB4}, kFt, "0", Where::ActiveFilter,
         Where::ActiveFilter},
        {"vented sample, Ft 0, Esc in the project window", "vented-box.tundo", 1, {}, kFt, "0", Where::ActiveFilter,
         Where::Project},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"/s"}, StartWith::Nothing, false);
        if (c.sample) Open(ProbeProject(c.sample));
        else NewProjectWithDriverFile(DriverFile());
        ASSERT_NE(S().P().Aperto, 0);
        if (S().SlotInteger(slot::TipoSistema) != c.type) PickBoxType(c.type);
        ASSERT_EQ(S().SlotInteger(slot::TipoSistema), c.type);
        for (const int entry : c.alignments) PickAlignment(entry);
        const int alignment = ProjectWidget().AlignmentList()->currentIndex();
        ASSERT_EQ(alignment, c.alignments.empty() ? kNoAlignment : c.alignments.back());
        const bool tool = c.typedIn == Where::ActiveFilter;
        if (tool) Press(Qt::Key_F5);
        const auto shownTyped = [&] { return tool ? ToolText(ChildWindow::ActiveFilter, c.box) : Shown(c.box); };
        const std::string volume = Shown(kVb);
        const std::string box = shownTyped();
        const float slotVolume = S().SlotSingle(FirstBoxSlot());
        const auto Marks = [this] {
            std::vector<std::int32_t> marks;
            for (const TextBoxState& box : S().frmProgetto.txtValue) marks.push_back(box.BackColor);
            for (int i = 0; i < 2; ++i) marks.push_back(ToolEdit(ToolWindow::ActiveFilter).Box(S(), i).BackColor);
            return marks;
        };
        const std::vector<std::int32_t> marks = Marks();
        const std::size_t messages = desktop.shown.size();
        if (tool) {
            QLineEdit* ft = Tool(ChildWindow::ActiveFilter)->Box(c.box);
            TypeOver(ft, c.refused);
            QTest::keyClick(ft, Qt::Key_Return);
            LetTheEventsRun();
            ASSERT_TRUE(AnythingWaiting(S())) << "the value was not refused";
            // The refusal says why, as the project window's does: the range.
            EXPECT_EQ(QToolTip::text().toStdString(), RangeMessage("0", "3000", "Hz"));
        } else {
            Type(c.box, c.refused);
            ASSERT_GT(desktop.shown.size(), messages) << "the value was not refused";
        }
        const std::size_t said = desktop.shown.size();
        if (c.escIn == Where::ActiveFilter) {
            QLineEdit* ft = Tool(ChildWindow::ActiveFilter)->Box(c.box);
            QTest::mouseClick(ft, Qt::LeftButton);
            QTest::keyClick(ft, Qt::Key_Escape);
            LetTheEventsRun();
        } else {
            Click(kVb);
            Key(kVb, Qt::Key_Escape);
        }
        EXPECT_EQ(desktop.shown.size(), said) << ::testing::PrintToString(desktop.ShownTexts());
        EXPECT_EQ(S().SlotInteger(slot::TipoSistema), c.type) << "the box type went back to the one before";
        EXPECT_EQ(Shown(kVb), volume) << "the box went back to the design before the choice";
        EXPECT_EQ(shownTyped(), box) << "the box typed into does not show its value in force";
        EXPECT_EQ(S().SlotSingle(FirstBoxSlot()), slotVolume);
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), alignment);
        EXPECT_EQ(S().SlotInteger(slot::AllineamentoChiusa + c.type), alignment);
        EXPECT_FALSE(AnythingWaiting(S()));
        EXPECT_EQ(Marks(), marks) << "a box is marked as it was not before the typing";
        const std::string file = home / ("after-esc-" + std::to_string(++run) + ".tundo");
        Save(file);
        ASSERT_TRUE(FileExists(file)) << "Save did not work";
        EXPECT_EQ(SavedSlot(file, FirstBoxSlot()).toSingle(), slotVolume);
        EXPECT_TRUE(Exit()) << "Exit did not work";
    }
}

// Esc after a value refused takes back the typing only: a switch thrown or a
// choice made before it stays in force; nothing waits and nothing is said.
TEST_F(RefusedTyping, EscAfterARefusedValueKeepsTheSwitchBeforeIt) {
    for (const auto& c : EachSwitch()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenReadiedFor(c));
        // An arrow step and Enter: the project as `before` left it is
        // committed, and Esc would come back to it.
        Click(0);
        Key(0, Qt::Key_Up);
        Key(0, Qt::Key_Return);
        ASSERT_TRUE(S().records.ProgettoPrecedente == S().P());
        const Variant was = S().Slot(c.slot);
        c.flip(*this);
        ASSERT_NE(S().Slot(c.slot), was) << "the switch was not thrown";
        const double thrown = S().Slot(c.slot).toDouble();
        const std::size_t messages = desktop.shown.size();
        Type(0, "0");
        ASSERT_GT(desktop.shown.size(), messages) << "the value was not refused";
        const std::size_t said = desktop.shown.size();
        Click(0);
        Key(0, Qt::Key_Escape);
        EXPECT_EQ(S().Slot(c.slot).toDouble(), thrown) << "Esc took back the switch";
        EXPECT_FALSE(AnythingWaiting(S()));
        EXPECT_EQ(desktop.shown.size(), said) << ::testing::PrintToString(desktop.ShownTexts());
        Finish();
    }
}

// A new project's box waiting for its values, given results by an arrow
// step: Esc takes the step back and says nothing. The boxes show what is in
// force again (the empty box), and the title keeps the mark it had.
TEST_F(RefusedTyping, EscAfterAnArrowStepOnANewProjectSaysNothing) {
    Start({"/s"}, StartWith::Nothing, false);
    NewProjectWithDriverFile(DriverFile());
    ASSERT_TRUE(S().ShowsNoResults());
    Click(0);
    const ShownProject before = OnScreen();
    const bool marked = window->isWindowModified();
    Key(0, Qt::Key_Up);
    ASSERT_FALSE(S().ShowsNoResults()) << "the step gave no results";
    ASSERT_NE(FirstDifference(before, OnScreen()), "") << "the step showed nothing new";
    const std::size_t said = desktop.shown.size();
    Key(0, Qt::Key_Escape);
    EXPECT_EQ(desktop.shown.size(), said) << ::testing::PrintToString(desktop.ShownTexts());
    EXPECT_FALSE(AnythingWaiting(S()));
    EXPECT_EQ(FirstDifference(before, OnScreen()), "") << "Esc left values not in force in the boxes";
    EXPECT_EQ(window->isWindowModified(), marked) << "Esc changed the title's mark";
    Finish();
}

// The language of the program, English (0) or Italian (1), as the flag
// chooses it; the home keeps it for the next start.
void UseLanguage(TypedValuesAtCommands& t, int language) {
    const char* file = language == 0 ? "english.lng" : "italiano.lng";
    if (t.session->language->CurrentLanguage() != file) t.SwitchLanguage(language);
    ASSERT_EQ(t.session->language->CurrentLanguage(), file);
}

// A typing run with a key or a paste refused in it: the box shows again
// what it showed before the run and refuses the rest of it, saying so in
// the program's language; Enter then takes the value from before, never a
// number made of the keys that passed ("19" for "1e9": Vb 19, Lt 816.02;
// "10000" for ten digits: Lt -66.32).
TEST_F(RefusedTyping, AKeyRefusedInATypingRunLeavesTheTextBeforeIt) {
    const struct {
        const char* name;
        ChildWindow window;
        int box;
        const char* keys;
    } runs[] = {
        {"Vb, an exponent", ChildWindow::Project, kVb, "1e9"},
        {"Vb, ten digits", ChildWindow::Project, kVb, "1000000000"},
        {"Fb, a second separator", ChildWindow::Project, kFb, "3.5.5"},
        {"Ra, a letter", ChildWindow::Configuration, 0, "1x5"},
        {"the passive filter's C, eight digits", ChildWindow::PassiveFilter, 0, "99999999"},
        {"the active filter's Ft, an exponent", ChildWindow::ActiveFilter, 0, "4e5"},
    };
    const char* kept[] = {"The box keeps the text it had before this typing.",
                          "La casella mantiene il testo che aveva prima di questa digitazione."};
    for (const int language : {0, 1}) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(run.name) + (language ? ", Italian" : ", English"));
            StartWithSample();
            UseLanguage(*this, language);
            if (run.window == ChildWindow::PassiveFilter) Press(Qt::Key_F6);
            if (run.window == ChildWindow::ActiveFilter) Press(Qt::Key_F5);
            QLineEdit* box = run.window == ChildWindow::Project         ? Box(run.box)
                             : run.window == ChildWindow::Configuration ? Configuration()->RaBox()
                                                                        : Tool(run.window)->Box(run.box);
            const ShownProject before = OnScreen();
            const QString text = box->text();
            TypeOver(box, run.keys);
            EXPECT_EQ(box->text(), text);
            EXPECT_TRUE(box->findChild<QWidget*>(kRefusalMarkName)) << "the refusal is not marked";
            EXPECT_TRUE(QToolTip::text().endsWith(QString::fromUtf8(kept[language]))) << QToolTip::text().toStdString();
            const std::size_t messages = desktop.shown.size();
            QTest::keyClick(box, Qt::Key_Return);
            LetTheEventsRun();
            EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
            EXPECT_EQ(FirstDifference(before, OnScreen()), "");
            EXPECT_EQ(box->text(), text);
            Finish();
        }
    }
}

// A value refused names what is refused, in the program's language: the
// double-reflex box's tuning of 0 (as the vented box's is named), the
// configuration window's Ra beyond its range (at once, under the box), and
// a paste at the caret by the number the box would hold.
TEST_F(RefusedTyping, ARefusalNamesWhatItRefuses) {
    constexpr int kFb1 = 2;
    const struct {
        const char* name;
        const char* sample;
        std::function<void(TypedValuesAtCommands&)> refuse;
        bool messageBox;  // else under the box
        const char* said[2];
    } cases[] = {
        {"double reflex, Fb1 0",
         "double-reflex.tundo",
         [](TypedValuesAtCommands& t) { t.Type(kFb1, "0"); },
         true,
         {"Double-reflex band-pass box: Fb1 must be greater than 0.",
          "Passa-banda a doppio reflex: Fb1 deve essere maggiore di 0."}},
        {"Ra 9999 and Enter",
         "vented-box.tundo",
         [](TypedValuesAtCommands& t) {
             t.TypeOver(t.Configuration()->RaBox(), "9999");
             QTest::keyClick(t.Configuration()->RaBox(), Qt::Key_Return);
             LetTheEventsRun();
         },
         false,
         {"The value must lie between -6 ohm and 60 ohm.", "Il valore deve essere tra -6 ohm e 60 ohm."}},
        {"Fb, 47.5 Hz pasted after its text",
         "vented-box.tundo",
         [](TypedValuesAtCommands& t) {
             QApplication::clipboard()->setText("47.5 Hz");
             t.Click(kFb);
             QTest::keyClick(t.Box(kFb), Qt::Key_End);
             QTest::keyClick(t.Box(kFb), Qt::Key_V, Qt::ControlModifier);
         },
         false,
         {"\"30.0047.5\" is not one number: it was not pasted.",
          "\"30.0047.5\" non \u00E8 un numero: non \u00E8 stato incollato."}},
    };
    for (const int language : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language ? ", Italian" : ", English"));
            Start({"/s"}, StartWith::Nothing, false);
            UseLanguage(*this, language);
            Open(ProbeProject(c.sample));
            ASSERT_NE(S().P().Aperto, 0);
            const std::size_t messages = desktop.shown.size();
            c.refuse(*this);
            if (c.messageBox) {
                ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
                EXPECT_EQ(desktop.shown.back().text, c.said[language]);
            } else {
                EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8(c.said[language])))
                    << QToolTip::text().toStdString();
            }
            Finish();
        }
    }
}

}  // namespace
