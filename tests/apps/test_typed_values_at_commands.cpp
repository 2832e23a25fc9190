// A value typed and not yet taken counts in every window and for every
// command: Save, Exit, Open and New Project take it first, as Enter takes
// it, or stop with a message naming it; so do the commands that hand the
// project out of the program (Print, a graph copied or saved as a picture). And the exit that keeps the last
// project asks the save question of a changed project the user chose not to
// keep. Each case types into the real windows and runs the command as the
// user does, with its shortcut key where the typing left the focus.
#include "apps/typed_values_fixture.h"

namespace {


// A value typed in any window and not taken with Enter is taken by each
// command: the file the command writes (Save, or Yes to the save question
// of Exit, Open and New Project) holds it, as the window showed it.
TEST_F(TypedValuesAtCommands, EachCommandTakesAValueTypedInAnyWindow) {
    for (const ProjectCommand command : kEveryCommand) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + Name(where));
            StartWithSample();
            const Typed typed = TypeWithoutEnter(where, false);
            const std::string file = home / "saved.tundo";
            RemoveFile(file);
            desktop.threeWay = {MessageAnswer::Yes};
            desktop.saveAnswers = {file};
            const bool running = Run(command);
            EXPECT_EQ(running, command != ProjectCommand::Exit);
            ASSERT_TRUE(FileExists(file)) << "nothing was saved";
            EXPECT_EQ(SavedSlot(file, typed.slot).toSingle(), typed.value);
            if (running) {
                EXPECT_EQ(ParseNumber(ShownTyped(where)), typed.value) << "the box shows what the file holds";
                EXPECT_EQ(S().SlotSingle(typed.slot), typed.value);
            }
            desktop.saveAnswers.clear();
            desktop.threeWay.clear();
            Finish();
        }
    }
}

// A value typed and refused stops every command, with a message naming it:
// nothing is saved, opened or started, the program does not end, and the
// box still shows what was typed, not taken.
TEST_F(TypedValuesAtCommands, AValueTypedAndRefusedStopsEachCommandWithAWord) {
    for (const ProjectCommand command : kEveryCommand) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + Name(where));
            StartWithSample();
            const Typed typed = TypeWithoutEnter(where, true);
            const float stored = S().SlotSingle(typed.slot);
            const std::string shown = ShownTyped(where);
            // One message, naming the value, also when the model refused it.
            ExpectStoppedByARefusal([&] { EXPECT_TRUE(Run(command)) << "the program ended"; }, typed.named);
            if (!window) return;
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown);
            // (The project window's boxes keep the text they refused, for
            // the user to correct: the probe would read the project's.)
            if (where != Where::Project && where != Where::Pasted && where != Where::Power) {
                EXPECT_EQ(ProbeDisagreement(), "");
            }
            Finish();
        }
    }
}

// The report and the graphs' pictures carry what the windows show: a value
// typed and not taken with Enter is taken before they are made, and they
// come out as after Enter in the box.
TEST_F(TypedValuesAtCommands, WhatLeavesTheProgramCarriesAValueTypedAndNotTaken) {
    PrintOnARecordingPage();
    for (const OutputCommand command : kEveryOutput) {
        SCOPED_TRACE(Name(command));
        StartWithSample();
        Type(kVb, "55");
        const std::string afterEnter = Output(command);
        ASSERT_FALSE(afterEnter.empty()) << "nothing left the program";
        Finish();

        StartWithSample();
        TypeWithoutEnter(Where::Project, false);
        EXPECT_TRUE(Output(command) == afterEnter) << "it does not show the value typed";
        EXPECT_EQ(S().SlotSingle(slot::Vb), 55.0f);
        EXPECT_EQ(ParseNumber(Shown(kVb)), 55.0f);
        Finish();
    }
}

// Print takes the value typed in any window before its dialog opens: the
// job reads the project with it, and the report prints it as the box
// shows it where the report has a line for it.
TEST_F(TypedValuesAtCommands, PrintTakesAValueTypedInAnyWindow) {
    PrintOnARecordingPage();
    for (const Where where : kEveryWindow) {
        SCOPED_TRACE(Name(where));
        StartWithSample();
        const Typed typed = TypeWithoutEnter(where, false);
        float atTheDialog = -1;
        onPrintDialog = [&](ProjectSession& session) { atTheDialog = session.SlotSingle(typed.slot); };
        ASSERT_FALSE(Output(OutputCommand::Print).empty()) << "nothing was printed";
        EXPECT_EQ(atTheDialog, typed.value);
        EXPECT_EQ(ParseNumber(ShownTyped(where)), typed.value);
        if (where == Where::Project || where == Where::Pasted || where == Where::Power ||
            where == Where::Configuration) {
            EXPECT_TRUE(zeph::testing::Printed(*printer.canvas, ShownTyped(where))) << ShownTyped(where);
        }
        EXPECT_EQ(ProbeDisagreement(), "");
        onPrintDialog = nullptr;
        Finish();
    }
}

// A value typed and refused keeps the project in: no print dialog, nothing
// on the clipboard, no file dialog, a message naming it, and the box still
// shows what was typed.
TEST_F(TypedValuesAtCommands, AValueTypedAndRefusedKeepsEachOutputIn) {
    PrintOnARecordingPage();
    for (const OutputCommand command : kEveryOutput) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + Name(where));
            StartWithSample();
            const Typed typed = TypeWithoutEnter(where, true);
            const float stored = S().SlotSingle(typed.slot);
            const std::string shown = ShownTyped(where);
            const std::size_t messages = desktop.shown.size();
            const std::size_t dialogs = desktop.fileDialogs.size();
            const int prints = printDialogs;
            EXPECT_TRUE(Output(command).empty()) << "something left the program";
            EXPECT_EQ(printDialogs, prints) << "the print dialog opened";
            EXPECT_EQ(desktop.fileDialogs.size(), dialogs) << "a file dialog was shown";
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
            ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
            EXPECT_NE(desktop.shown.back().text.find("\xE2\x80\x9C" + typed.named + "\xE2\x80\x9D"),
                      std::string::npos)
                << desktop.shown.back().text;
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown);
            Finish();
        }
    }
}

// A power or lower limit typed and not yet taken marks the OK image red, as
// a value typed into a value box does: the box shows a value the project
// does not hold. Taking it (Enter in its box or in another box, a click on
// the OK image, a command) turns the image blue; a value refused leaves it
// red.
TEST_F(TypedValuesAtCommands, APowerOrLowerLimitTypedMarksTheWindowPending) {
    enum class Take { Enter, OkImage, Command, EnterInAValueBox };
    struct Case {
        const char* name;
        bool flm;
        const char* typed;
        Take take;
        bool taken;
    };
    const Case cases[] = {
        {"Pg, Enter", false, "350", Take::Enter, true},
        {"Pg, OK image", false, "350", Take::OkImage, true},
        {"Pg, Save", false, "350", Take::Command, true},
        {"Pg, Enter in Vb", false, "350", Take::EnterInAValueBox, true},
        {"Pg refused, Enter", false, "2000", Take::Enter, false},
        {"Pg refused, OK image", false, "2000", Take::OkImage, false},
        {"Pg refused, Save", false, "2000", Take::Command, false},
        // No power drives nothing: the box would show 0 with another power
        // in force.
        {"Pg 0 refused, Enter", false, "0", Take::Enter, false},
        {"Pg 0 refused, OK image", false, "0", Take::OkImage, false},
        {"Pg 0 refused, Save", false, "0", Take::Command, false},
        {"Flm, Enter", true, "33", Take::Enter, true},
        {"Flm, OK image", true, "33", Take::OkImage, true},
        {"Flm, Save", true, "33", Take::Command, true},
        {"Flm, Enter in Vb", true, "33", Take::EnterInAValueBox, true},
        {"Flm refused, Enter", true, "5", Take::Enter, false},
        {"Flm refused, OK image", true, "5", Take::OkImage, false},
        {"Flm refused, Save", true, "5", Take::Command, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithSample();
        const ProjectWindow& w = S().frmProgetto;
        QLineEdit* box = c.flm ? ProjectWidget().LowerLimitBox() : ProjectWidget().PowerBox();
        const int field = c.flm ? slot::Flm : slot::Pg;
        const float stored = S().SlotSingle(field);
        ASSERT_EQ(w.OkPicture(), kOkBluePicture);
        TypeOver(box, c.typed);
        EXPECT_EQ(w.OkPicture(), kOkRedPicture) << "typing did not mark the value pending";
        desktop.saveAnswers = {home / "saved.tundo"};
        switch (c.take) {
            case Take::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                LetTheEventsRun();
                break;
            case Take::OkImage:
                QTest::mouseClick(ProjectWidget().OkButton(), Qt::LeftButton);
                LetTheEventsRun();
                break;
            case Take::Command: Run(ProjectCommand::Save); break;
            case Take::EnterInAValueBox: Type(kVb, "55"); break;
        }
        desktop.saveAnswers.clear();
        EXPECT_EQ(ParseNumber(box->text().toStdString()), ParseNumber(c.typed)) << "the box lost the typing";
        EXPECT_EQ(S().SlotSingle(field), c.taken ? ParseNumber(c.typed) : stored);
        EXPECT_EQ(w.OkPicture(), c.taken ? kOkBluePicture : kOkRedPicture);
        Finish();
    }
}

// A value the box's model refuses, typed without Enter, pasted over, emptied
// or refused before and left in its box, stops every command with one
// message that names it: nothing is saved, opened or started, the box still
// shows it, waiting, and the project keeps what it had. So again at the next
// command, with or without another value waiting beside it.
TEST_F(TypedValuesAtCommands, AValueTheModelRefusesStopsEachCommandNamingIt) {
    struct Case {
        const char* name;
        const char* sample;
        bool power;      // typed into Pg, else into the panel's first box
        const char* text;
        bool enterFirst;  // Enter pressed in it first, refused then
        bool powerBeside;
        const char* boxBeside;  // typed into the panel's first box first, a value it takes alone
        const char* named;
        int slot;
    };
    const Case cases[] = {
        {"Pg 0, sealed", "sealed-box.tundo", true, "0", false, false, nullptr, "Pg", slot::Pg},
        {"Pg 0, Vc 52 typed beside, sealed", "sealed-box.tundo", true, "0", false, false, "52", "Pg", slot::Pg},
        {"Vb 0 refused by Enter", "vented-box.tundo", false, "0", true, false, nullptr, "Vb", slot::Vb},
        {"Vb 0 refused by Enter, Pg typed beside", "vented-box.tundo", false, "0", true, true, nullptr, "Vb",
         slot::Vb},
        {"Vb 0 typed, Pg typed beside", "vented-box.tundo", false, "0", false, true, nullptr, "Vb", slot::Vb},
        {"Vc emptied, sealed", "sealed-box.tundo", false, "", false, false, nullptr, "Vc", slot::Vc},
    };
    for (const ProjectCommand command : kEveryCommand) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + c.name);
            Start({"/s"}, StartWith::Nothing, false);
            Open(ProbeProject(c.sample));
            const float stored = S().SlotSingle(c.slot);
            QLineEdit* box = c.power ? ProjectWidget().PowerBox() : Box(0);
            if (c.boxBeside) {
                Click(0);
                TypeOver(Box(0), c.boxBeside);
            }
            if (!c.power) Click(0);
            TypeOver(box, c.text);
            if (!*c.text) {
                QTest::keyClick(box, Qt::Key_Backspace);
                LetTheEventsRun();
            }
            if (c.enterFirst) {
                QTest::keyClick(box, Qt::Key_Return);
                LetTheEventsRun();
            }
            if (c.powerBeside) TypeOver(ProjectWidget().PowerBox(), "350");
            EXPECT_EQ(S().frmProgetto.OkPicture(), kOkRedPicture) << "the value does not show as waiting";
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                ExpectStoppedByARefusal([&] { EXPECT_TRUE(Run(command)) << "the program ended"; }, c.text,
                                        c.named);
                if (!window) return;
                EXPECT_EQ(S().SlotSingle(c.slot), stored);
                EXPECT_EQ(box->text().toStdString(), c.text) << "the box lost what it showed";
                EXPECT_EQ(S().frmProgetto.OkPicture(), kOkRedPicture);
                // The box named is the one marked.
                const ProjectWindow& w = S().frmProgetto;
                EXPECT_NE((c.power ? w.txtPg : w.txtValue[0]).BackColor, kColorWhite);
                if (c.boxBeside) {
                    EXPECT_EQ(w.txtValue[0].BackColor, kColorWhite) << "the value beside is marked";
                }
            }
            Finish();
        }
    }
}

// A power or lower limit refused by a command and typed back to the value
// in force waits no more, and the next commit takes its refusal's mark
// away: the box shows a value the project holds.
TEST_F(TypedValuesAtCommands, ADriveLevelTypedBackLosesTheMarkOfItsRefusal) {
    for (const bool flm : {false, true}) {
        SCOPED_TRACE(flm ? "Flm" : "Pg");
        StartWithSample();
        QLineEdit* box = flm ? ProjectWidget().LowerLimitBox() : ProjectWidget().PowerBox();
        const TextBoxState& state = flm ? S().frmProgetto.txtFlm : S().frmProgetto.txtPg;
        const std::string inForce = box->text().toStdString();
        TypeOver(box, flm ? "5" : "2000");
        ExpectStoppedByARefusal([&] { Run(ProjectCommand::Save); }, flm ? "5" : "2000");
        ASSERT_EQ(state.BackColor, kColorRed);
        TypeOver(box, inForce.c_str());
        Type(kVb, "55");
        EXPECT_EQ(S().SlotSingle(slot::Vb), 55.0f);
        EXPECT_EQ(state.BackColor, kColorWhite) << "the box is still marked";
        Finish();
    }
}

// A command with values waiting in three windows takes them as one edit: the
// box is solved once, and the file holds all three.
TEST_F(TypedValuesAtCommands, ValuesWaitingInThreeWindowsAreSolvedOnce) {
    StartWithSample();
    static int solves = 0;
    S().boxModels[1].Calcola = [](ModelSession& m, int field, bool readFields, bool fromAlignment) {
        ++solves;
        CalcolaReflex(m, field, readFields, fromAlignment);
    };
    const Typed typed[] = {TypeWithoutEnter(Where::Project, false), TypeWithoutEnter(Where::Configuration, false),
                           TypeWithoutEnter(Where::PassiveFilter, false)};
    solves = 0;
    const std::string file = home / "saved.tundo";
    desktop.saveAnswers = {file};
    Run(ProjectCommand::Save);
    desktop.saveAnswers.clear();
    EXPECT_EQ(solves, 1);
    ASSERT_TRUE(FileExists(file));
    for (const Typed& t : typed) EXPECT_EQ(SavedSlot(file, t.slot).toSingle(), t.value) << t.slot;
    EXPECT_EQ(ProbeDisagreement(), "");
}

// After a value refused in the project window, Enter in the configuration
// window takes Ra and computes the stored project with the driver it gives,
// the refused text left waiting in its box: the same outcome whether or not
// a power waits beside it, and the box never loses its results.
TEST_F(TypedValuesAtCommands, EnterInAnotherWindowAfterARefusalDoesNotDependOnWhatElseWaits) {
    std::vector<float> f3dB;
    for (const bool powerBeside : {false, true}) {
        SCOPED_TRACE(powerBeside ? "Pg typed beside" : "nothing beside");
        StartWithSample();
        Type(kVb, "0");
        if (powerBeside) TypeOver(ProjectWidget().PowerBox(), "350");
        TypeOver(Configuration()->RaBox(), "1");
        QTest::keyClick(Configuration()->RaBox(), Qt::Key_Return);
        LetTheEventsRun();
        EXPECT_EQ(S().noResults, NoResults::None) << "the results went";
        EXPECT_EQ(S().SlotSingle(slot::Ra), 1.0f) << "Ra was not taken";
        // The refused text stays, marked and waiting: the stored volume is
        // not written over it without a word.
        EXPECT_EQ(Shown(kVb), "0");
        EXPECT_TRUE(S().frmProgetto.Waiting(kVb));
        EXPECT_EQ(S().frmProgetto.txtValue[kVb].BackColor, kColorRed);
        f3dB.push_back(S().SlotSingle(slot::F3dB));
        Finish();
    }
    EXPECT_EQ(f3dB[0], f3dB[1]);
}

// Esc in the project window takes back its own typing only: a value typed
// or proposed in a tool window stays in its box, still waiting, and the next
// command takes it.
TEST_F(TypedValuesAtCommands, EscInTheProjectWindowLeavesTheOtherWindowsTyping) {
    for (const Where where : {Where::Configuration, Where::ActiveFilter, Where::PassiveFilter, Where::Room}) {
        SCOPED_TRACE(Name(where));
        StartWithSample();
        const Typed typed = TypeWithoutEnter(where, false);
        const std::string shown = ShownTyped(where);
        Click(kVb);
        Key(kVb, Qt::Key_Escape);
        EXPECT_EQ(ShownTyped(where), shown) << "the typing went";
        const std::string file = home / "saved.tundo";
        desktop.saveAnswers = {file};
        Run(ProjectCommand::Save);
        desktop.saveAnswers.clear();
        ASSERT_TRUE(FileExists(file));
        EXPECT_EQ(SavedSlot(file, typed.slot).toSingle(), typed.value);
        Finish();
    }
    // The active filter's proposal stays the proposal.
    StartWithSample();
    Press(Qt::Key_F5);
    const std::string ft = ToolText(ChildWindow::ActiveFilter, 0), qt = ToolText(ChildWindow::ActiveFilter, 1);
    Click(kVb);
    Key(kVb, Qt::Key_Escape);
    EXPECT_EQ(ToolText(ChildWindow::ActiveFilter, 0), ft);
    EXPECT_EQ(ToolText(ChildWindow::ActiveFilter, 1), qt);
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed);
}

// A click on the undo image while something waits takes back the newest
// change first: the waiting texts of every window go, each box showing the
// value in force again, unmarked, and nothing else changes (the project,
// the step taken before, the undo image). The next click restores the undo
// copy. So for a value typed and for one refused by a command and left in
// its box.
TEST_F(TypedValuesAtCommands, TheUndoImageTakesBackWhatWaitsFirst) {
    const auto clickUndo = [this] {
        ASSERT_TRUE(Graphs()->UndoImage()->isEnabled());
        QTest::mouseClick(Graphs()->UndoImage(), Qt::LeftButton);
        LetTheEventsRun();
    };
    // The mark of the box typed into.
    const auto marked = [this](Where where) {
        const TextBoxState* box = nullptr;
        switch (where) {
            case Where::Project:
            case Where::Pasted: box = &S().frmProgetto.txtValue[kVb]; break;
            case Where::Power: box = &S().frmProgetto.txtPg; break;
            case Where::Configuration: box = &S().frmConfigurazione.txtRa; break;
            case Where::ActiveFilter: box = &ToolEdit(ToolWindow::ActiveFilter).Box(S(), 0); break;
            case Where::PassiveFilter: box = &ToolEdit(ToolWindow::PassiveFilter).Box(S(), 1); break;
            case Where::Room: box = &ToolEdit(ToolWindow::Room).Box(S(), 2); break;
        }
        return box->BackColor != kColorWhite;
    };
    for (const bool refused : {false, true}) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(where)) + (refused ? ", refused by Save" : ", typed"));
            StartWithSample();
            const std::string opened = Shown(kQl);
            // An arrow step enables the undo image, with the project as
            // opened for its copy.
            Click(kQl);
            Key(kQl, Qt::Key_Up);
            const std::string stepped = Shown(kQl);
            ASSERT_NE(stepped, opened);
            const Typed typed = TypeWithoutEnter(where, refused);
            if (refused) ExpectStoppedByARefusal([&] { Run(ProjectCommand::Save); }, typed.named);
            ASSERT_TRUE(AnythingWaiting(S()));
            const std::string project = AsSavedNow();

            clickUndo();
            EXPECT_FALSE(AnythingWaiting(S()));
            EXPECT_EQ(S().frmProgetto.OkPicture(), kOkBluePicture);
            EXPECT_FALSE(marked(where)) << "the box is still marked";
            // The box shows the value in force (the active filter its
            // proposal, as when it opened).
            if (!S().frmFiltroAttivo.ShowsProposal || where != Where::ActiveFilter) {
                EXPECT_EQ(ParseNumber(ShownTyped(where)), S().SlotSingle(typed.slot)) << ShownTyped(where);
            }
            EXPECT_EQ(AsSavedNow(), project) << "the project changed";
            EXPECT_EQ(Shown(kQl), stepped) << "the step was taken back";
            EXPECT_TRUE(Graphs()->UndoImage()->isEnabled());

            clickUndo();
            EXPECT_EQ(Shown(kQl), opened) << "the undo copy was not restored";
            EXPECT_FALSE(Graphs()->UndoImage()->isEnabled());
            Finish();
        }
    }
}

// With the last project kept and "ask first" on, No to keeping a changed
// project asks the ordinary save question: Yes saves it into its own file,
// No leaves without it, Cancel calls the exit off. An unchanged project
// ends with no further question.
TEST_F(TypedValuesAtCommands, NoToKeepingAChangedProjectAsksTheSaveQuestion) {
    struct Case {
        const char* name;
        bool changed;
        MessageAnswer answer;
        bool ends;
        bool saved;
    };
    const Case cases[] = {{"changed, Yes", true, MessageAnswer::Yes, true, true},
                          {"changed, No", true, MessageAnswer::No, true, false},
                          {"unchanged", false, MessageAnswer::Cancel, true, false},
                          {"changed, Cancel", true, MessageAnswer::Cancel, false, false}};
    const std::string own = home / "own.tundo";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(own, ReadBytes(ProbeProject("vented-box.tundo"))));
        const std::string before = ReadBytes(own);
        Start({"/s"}, StartWith::LastProject, true);
        Open(own);
        ASSERT_NE(S().P().Aperto, 0);
        if (c.changed) Type(kVb, "55");
        ASSERT_EQ(Modificato(S()), c.changed);
        const std::string keep = S().LanguageString(kStoreLastProjectString);
        const std::size_t threeWay = desktop.askedThreeWay.size();
        const std::size_t asked = desktop.asked.size();
        desktop.answers = {false};
        desktop.threeWay = {c.answer};
        desktop.saveAnswers = {own};
        EXPECT_EQ(Exit(), c.ends);
        // First whether to keep it (the save may then ask to replace the file).
        ASSERT_GT(desktop.asked.size(), asked);
        EXPECT_EQ(desktop.asked[asked], keep);
        EXPECT_EQ(desktop.askedThreeWay.size(), threeWay + (c.changed ? 1 : 0));
        if (c.saved) {
            EXPECT_EQ(SavedSlot(own, slot::Vb).toSingle(), 55.0f);
        } else {
            EXPECT_EQ(ReadBytes(own), before);
        }
        if (!c.ends && window) {
            EXPECT_EQ(ParseNumber(Shown(kVb)), 55.0f) << "the changes are still there";
            EXPECT_TRUE(Modificato(S()));
        }
        desktop.saveAnswers.clear();
        Finish();
    }
}

// A choice made while a value waits takes it first, as the commands do:
// right after the choice the project holds it, and the box shows it taken.
// (The alignment gives the box and the active filter values of its own,
// and a memory recalled gives back the whole project it kept.)
TEST_F(TypedValuesAtCommands, EachChoiceTakesAValueTypedInAnyWindowFirst) {
    for (const Choice choice : kEveryChoice) {
        if (choice == Choice::MemoryRecall) continue;
        for (const Where where : kEveryWindow) {
            const bool replaced = GivesValuesOfItsOwn(choice) &&
                                  (where == Where::Project || where == Where::Pasted || where == Where::ActiveFilter);
            if (replaced) continue;
            SCOPED_TRACE(std::string(Name(choice)) + ", " + Name(where));
            StartWithSample();
            Prepare(choice);
            const Typed typed = TypeWithoutEnter(where, false);
            const std::size_t messages = desktop.shown.size();
            Make(choice);
            EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
            EXPECT_EQ(S().SlotSingle(typed.slot), typed.value) << "the value was not taken";
            // The memory holds what the windows showed.
            if (choice == Choice::MemoryStore) {
                EXPECT_EQ(S().records.Memorie[kEmptyMemory].Valori[static_cast<std::size_t>(typed.slot)].toSingle(),
                          typed.value);
            }
            // (The alignment closes the passive filter's window.)
            if (where != Where::Project && where != Where::Pasted && ShownTyped(where) != "closed") {
                EXPECT_EQ(ParseNumber(ShownTyped(where)), typed.value) << "the box lost the value";
            }
            Finish();
        }
    }
}

// A choice made while a refused value waits stops, with one message that
// names the value: the choice is not made, and the box still shows what was
// typed, not taken.
TEST_F(TypedValuesAtCommands, AValueTypedAndRefusedStopsEachChoiceWithAWord) {
    for (const Choice choice : kEveryChoice) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(choice)) + ", " + Name(where));
            StartWithSample();
            Prepare(choice);
            const std::string before = Made(choice);
            const Typed typed = TypeWithoutEnter(where, true);
            const float stored = S().SlotSingle(typed.slot);
            const std::string shown = ShownTyped(where);
            ExpectStoppedByARefusal([&] { Make(choice); }, typed.named);
            if (!window) return;
            EXPECT_EQ(Made(choice), before) << "the choice was made";
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown) << "the box lost what was typed";
            desktop.files.clear();
            Finish();
        }
    }
}

// A project whose values come back to those it was saved or opened with is
// unchanged: Exit (or, for a last project reopened at the start, Open) asks
// nothing. A whole number read from the file and the
// same number typed are one value.
TEST_F(TypedValuesAtCommands, AProjectBackToItsSavedValuesIsUnchanged) {
    struct Case {
        const char* name;
        std::function<void(TypedValuesAtCommands&, const std::string& vb)> steps;
        bool changed;
    };
    const Case cases[] = {
        {"Vb 60, then 50 again", [](TypedValuesAtCommands& t, const std::string& vb) {
             t.Type(kVb, "60");
             t.Type(kVb, vb);
         }, false},
        {"Vb 60", [](TypedValuesAtCommands& t, const std::string&) { t.Type(kVb, "60"); }, true},
        {"Vb stepped up and down", [](TypedValuesAtCommands& t, const std::string&) {
             t.Click(kVb);
             t.Key(kVb, Qt::Key_Up);
             t.Key(kVb, Qt::Key_Down);
         }, false},
        {"sealed box picked, then vented again", [](TypedValuesAtCommands& t, const std::string&) {
             t.PickBoxType(0);
             t.PickBoxType(1);
         }, false},
        // Only which box drives the calculation differs: Fb's value in force,
        // typed without its zero decimals, into Fb, while Vb drives.
        {"Fb's value in force typed into Fb", [](TypedValuesAtCommands& t, const std::string&) {
             std::string fb = t.Shown(kFb);
             ASSERT_EQ(fb.substr(fb.size() - 3), ".00");
             t.Type(kFb, fb.substr(0, fb.size() - 3));
         }, false},
    };
    enum class From { Opened, Saved, LastProject };
    for (const From from : {From::Opened, From::Saved, From::LastProject}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (from == From::Saved         ? ", after a save"
                                                : from == From::LastProject ? ", as the last project reopened at start"
                                                                            : ", as opened"));
            if (from == From::LastProject) {
                // The program left with the sample shown keeps it, and the
                // next start opens it again.
                Start({"/s"}, StartWith::LastProject, false);
                Open(ProbeProject("vented-box.tundo"));
                ASSERT_TRUE(Exit());
                Start({"/s"}, StartWith::LastProject, false);
                ASSERT_NE(S().P().Aperto, 0);
                ASSERT_FALSE(Modificato(S()));
                ASSERT_FALSE(window->isWindowModified());
            } else {
                StartWithSample();
            }
            if (from == From::Saved) {
                // Saved after a change: the saved values are the ones to come back to.
                Type(kVb, "45");
                Save(home / "saved.tundo");
                ASSERT_FALSE(Modificato(S()));
            }
            c.steps(*this, Shown(kVb));
            EXPECT_EQ(Modificato(S()), c.changed);
            EXPECT_EQ(window->isWindowModified(), c.changed);
            const std::size_t questions = desktop.askedThreeWay.size();
            desktop.threeWay = {MessageAnswer::No};
            if (from == From::LastProject) {
                // The exit keeps the last project without a question: Open asks.
                Open(ProbeProject("sealed-box.tundo"));
                EXPECT_EQ(desktop.askedThreeWay.size(), questions + (c.changed ? 1 : 0));
                Finish();
            } else {
                EXPECT_TRUE(Exit());
                EXPECT_EQ(desktop.askedThreeWay.size(), questions + (c.changed ? 1 : 0));
            }
            desktop.threeWay.clear();
        }
    }
    // A last project changed since its own file shows the mark at the
    // start, and loses it when the value is typed back to the file's.
    SCOPED_TRACE("changed before the exit, typed back after the start");
    Start({"/s"}, StartWith::LastProject, false);
    Open(ProbeProject("vented-box.tundo"));
    const std::string vb = Shown(kVb);
    Type(kVb, "45");
    ASSERT_TRUE(Exit());
    Start({"/s"}, StartWith::LastProject, false);
    ASSERT_EQ(Shown(kVb), "45.00");
    EXPECT_TRUE(Modificato(S()));
    EXPECT_TRUE(window->isWindowModified());
    Type(kVb, vb);
    EXPECT_FALSE(Modificato(S()));
    EXPECT_FALSE(window->isWindowModified());
    const std::size_t questions = desktop.askedThreeWay.size();
    Open(ProbeProject("sealed-box.tundo"));
    EXPECT_EQ(desktop.askedThreeWay.size(), questions) << "Open asked to save an unchanged design";
    EXPECT_EQ(S().SlotInteger(slot::TipoSistema), kSealedType);
}

// A value typed in the project window and not taken with Enter is a change
// the title shows, as Exit asks to save it: the title showed no "*" while
// Exit asked. Esc or the value in force typed back takes the change back,
// and the mark with it.
TEST_F(TypedValuesAtCommands, TheTitleMarksAValueTypedAndNotTaken) {
    for (const Where where : {Where::Project, Where::Pasted, Where::Power}) {
        SCOPED_TRACE(Name(where));
        StartWithSample();
        ASSERT_FALSE(window->isWindowModified());
        TypeWithoutEnter(where, false);
        EXPECT_TRUE(window->isWindowModified());
        const std::size_t questions = desktop.askedThreeWay.size();
        desktop.threeWay = {MessageAnswer::No};
        EXPECT_TRUE(Exit());
        EXPECT_EQ(desktop.askedThreeWay.size(), questions + 1);
        desktop.threeWay.clear();
    }
    struct TakenBack {
        const char* name;
        std::function<void(TypedValuesAtCommands&, const std::string& vb)> steps;
    };
    const TakenBack takenBack[] = {
        {"Esc", [](TypedValuesAtCommands& t, const std::string&) { t.Key(kVb, Qt::Key_Escape); }},
        {"the value in force typed back", [](TypedValuesAtCommands& t, const std::string& vb) {
             QTest::keyClick(t.Box(kVb), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(t.Box(kVb), QString::fromStdString(vb));
             LetTheEventsRun();
         }},
    };
    for (const TakenBack& back : takenBack) {
        SCOPED_TRACE(back.name);
        StartWithSample();
        const std::string vb = Shown(kVb);
        TypeWithoutEnter(Where::Project, false);
        ASSERT_TRUE(window->isWindowModified());
        back.steps(*this, vb);
        EXPECT_EQ(Shown(kVb), vb);
        EXPECT_FALSE(window->isWindowModified());
        const std::size_t questions = desktop.askedThreeWay.size();
        EXPECT_TRUE(Exit());
        EXPECT_EQ(desktop.askedThreeWay.size(), questions);
    }
}


// Each switch of the windows changes the project: on a saved project it
// shows the mark in the title, and Open asks first.
TEST_F(TypedValuesAtCommands, EachSwitchMarksASavedProjectAndOpenAsksFirst) {
    for (const auto& c : EachSwitch()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenReadiedFor(c));
        Save(home / "saved.tundo");
        ASSERT_FALSE(Modificato(S()));
        const Variant was = S().Slot(c.slot);
        c.flip(*this);
        ASSERT_NE(S().Slot(c.slot), was) << "the switch was not thrown";
        EXPECT_TRUE(Modificato(S()));
        // The title follows once the events of the change have run.
        StateFollower::Instance().Changed();
        StateFollower::Instance().RunPending();
        EXPECT_TRUE(window->isWindowModified()) << "no mark in the title";
        const std::size_t questions = desktop.askedThreeWay.size();
        const std::size_t dialogs = desktop.fileDialogs.size();
        desktop.threeWay = {MessageAnswer::Cancel};
        Run(ProjectCommand::Open);
        EXPECT_EQ(desktop.askedThreeWay.size(), questions + 1) << "Open asked nothing";
        EXPECT_EQ(desktop.fileDialogs.size(), dialogs) << "Open went on";
        desktop.threeWay.clear();
        Finish();
    }
}

// Esc after a value refused takes back the typing only: the design accepted
// before it (an alignment picked, a new project's first alignment, another
// box type chosen, one still waiting for its values) stays, with its box
// values and its list entry; nothing is said, no box stays marked by the
// refusal, and Save and Exit work. So for a value the active filter window
// refused at Enter, with Esc in that window or in the project window: the
// window shows what is in force again.
}  // namespace
