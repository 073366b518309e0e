// The project model: recorded setters, events, edit operations with their undo and redo, defaults and the
// settings summary.
#include "base/tobrixError.h"
#include "project/projectCommands.h"
#include "project/tobrixProject.h"
#include "project/undoRedoSteps.h"

#include <gtest/gtest.h>

namespace {
// A project as the main window leaves it after creating it, with its events counted.
struct TProjectFixture : ::testing::Test {
    // Google Test builds a new fixture for each test, so every test starts from a newly built
    // project with an empty history.
    TTobrixProject Project;
    // Counts OnChange emissions. UndoRedoChanges counts OnUndoRedoChange emissions, and
    // UndoRedoData keeps, in order, the data text passed with each OnUndoRedo.
    int Changes = 0;
    int UndoRedoChanges = 0;
    QStringList UndoRedoData;

    void SetUp() override {
        // Modified is cleared before the connections are made, so whatever this call emits is
        // never counted and all three counters start at zero.
        Project.SetModified(false);
        QObject::connect(&Project, &TTobrixProject::OnChange, [this] { ++Changes; });
        QObject::connect(&Project, &TTobrixProject::OnUndoRedoChange, [this] { ++UndoRedoChanges; });
        QObject::connect(&Project, &TTobrixProject::OnUndoRedo,
                         [this](const QString& data) { UndoRedoData.append(data); });
    }

    // Reads the data text of the last entry in the undo list. Call it only after at least one step
    // has been recorded.
    QString NewestStep() const { return Project.UndoRedoManager().UndoList().back()->GetData(); }
    size_t Steps() const { return Project.UndoRedoManager().UndoList().size(); }
};

// Appends the index to the stem. For example, Numbered("/p=", 3) gives "/p=0", "/p=1" and "/p=2".
QStringList Numbered(const QString& stem, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(stem + QString::number(i));
    return items;
}

using TProjectModel = TProjectFixture;

// Each value passed here equals the project's default. The defaults test and the reset test show
// the same values, so no step, no Modified flag and no event may follow.
TEST_F(TProjectModel, AssigningTheCurrentValueDoesNothing) {
    Project.SetTargetDir("");
    Project.SetRenaming(false);
    Project.SetOverwritePrompt(true);
    Project.SetLogType(0);
    Project.SetEngineVersion("1.0.0.0");
    EXPECT_EQ(Steps(), 0u);
    EXPECT_FALSE(Project.Modified());
    EXPECT_EQ(Changes + UndoRedoChanges, 0);
}

// With no lock held, one setter call records one step, sets Modified and emits OnChange and
// OnUndoRedoChange once each.
TEST_F(TProjectModel, UnlockedSetterRecordsAStepAndUndoKeepsModified) {
    Project.SetLogType(1);
    EXPECT_EQ(Project.LogType(), 1);
    EXPECT_EQ(Steps(), 1u);
    // A property step names its kind and the property, joined by ";".
    EXPECT_EQ(NewestStep(), "Type=ChangeIntegerProperty;PropertyName=LogType");
    EXPECT_TRUE(Project.Modified());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(UndoRedoChanges, 1);

    // Undo restores the old value but leaves Modified set. It passes the step's data to OnUndoRedo
    // and emits one more history change.
    Project.Undo();
    EXPECT_EQ(Project.LogType(), 0);
    EXPECT_TRUE(Project.Modified());
    EXPECT_EQ(UndoRedoData, QStringList({"Type=ChangeIntegerProperty;PropertyName=LogType"}));
    EXPECT_EQ(UndoRedoChanges, 2);
    // Redo emits a third history change. It moves the step back, so the undo list again holds
    // exactly one entry.
    Project.Redo();
    EXPECT_EQ(Project.LogType(), 1);
    EXPECT_EQ(UndoRedoChanges, 3);
    EXPECT_EQ(Project.UndoRedoManager().UndoList().size(), 1u);
}

// With QObject context objects, each connection below is dropped when the listener is destroyed at
// the end of the test.
TEST_F(TProjectModel, EveryListenerHearsEachEvent) {
    // A second listener, as a page of the window would add beside the window itself.
    QStringList heard;
    QObject listener;
    QObject::connect(&Project, &TTobrixProject::OnChange, &listener, [&] { heard.append("change"); });
    QObject::connect(&Project, &TTobrixProject::OnUndoRedoChange, &listener,
                     [&] { heard.append("history"); });
    QObject::connect(&Project, &TTobrixProject::OnUndoRedo, &listener,
                     [&](const QString& data) { heard.append(data); });

    Project.SetRenaming(true);
    Project.Undo();
    Project.SetModified(false);
    // A setter emits "change" and then "history". Undo emits its data and then "history", with no
    // "change". SetModified(false) emits only "change".
    EXPECT_EQ(heard, QStringList({"change", "history", "Type=InvertBooleanProperty;PropertyName=Renaming",
                                  "history", "change"}));
    // One change comes from the setter and one from SetModified. Undo adds none.
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(UndoRedoChanges, 2);
    EXPECT_EQ(UndoRedoData, QStringList({"Type=InvertBooleanProperty;PropertyName=Renaming"}));
}

// Locks nest. After two Lock calls, the first Unlock still leaves the project locked, as the check
// after it shows.
TEST_F(TProjectModel, LockedSetterStoresWithoutRecording) {
    Project.Lock();
    Project.Lock();
    Project.SetTargetDir("/srv/out");
    Project.SetAppendLog(true);
    Project.Unlock();
    EXPECT_TRUE(Project.IsLocked());
    // The project is still locked here, so this value is stored without a step as well.
    Project.SetLogType(1);
    Project.Unlock();
    EXPECT_FALSE(Project.IsLocked());
    EXPECT_EQ(Project.TargetDir(), "/srv/out");
    EXPECT_TRUE(Project.AppendLog());
    EXPECT_EQ(Project.LogType(), 1);
    // Locked setters still mark the project modified. They only skip the history and its event.
    EXPECT_TRUE(Project.Modified());
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(UndoRedoChanges, 0);
}

// Goes through every recorded property by name. String properties record a change step and
// booleans record an invert step, and each must round-trip through Undo and Redo.
TEST_F(TProjectModel, EveryRecordedPropertyUndoesAndRedoes) {
    const QStringList strings{"EngineVersion", "TargetDir", "Description",     "Author",
                              "Modifier",      "LogFile",   "ExtendedLogFile", "ExtendedLogScript"};
    for (const QString& name : strings) {
        const QString before = Project.StringProperty(name);
        Project.SetProperty(name, QString("new " + name));
        EXPECT_EQ(NewestStep(), "Type=ChangeStringProperty;PropertyName=" + name);
        Project.Undo();
        // Streaming the name makes a failure report which property broke.
        EXPECT_EQ(Project.StringProperty(name), before) << name.toStdString();
        Project.Redo();
        EXPECT_EQ(Project.StringProperty(name), "new " + name);
    }
    const QStringList booleans{"OverwritePrompt", "BreakOnError", "OverwriteExisting",
                               "Renaming",        "AppendLog",    "AppendExtendedLog"};
    for (const QString& name : booleans) {
        const bool before = Project.BooleanProperty(name);
        Project.SetProperty(name, !before);
        EXPECT_EQ(NewestStep(), "Type=InvertBooleanProperty;PropertyName=" + name);
        Project.Undo();
        EXPECT_EQ(Project.BooleanProperty(name), before) << name.toStdString();
        Project.Redo();
        EXPECT_EQ(Project.BooleanProperty(name), !before);
    }
}

// An invert step flips the value on every Undo and Redo. Here the value goes true, false, true,
// false, and the last Undo leaves it false.
TEST_F(TProjectModel, InvertingTwiceThroughUndoAndRedoEndsWhereItStarted) {
    Project.SetAppendLog(true);
    Project.Undo();
    Project.Redo();
    Project.Undo();
    EXPECT_FALSE(Project.AppendLog());
    EXPECT_TRUE(Project.Modified());
}

// Access by name throws ETobrixError for an unknown name, or when the kind of the value does not
// match the property.
TEST_F(TProjectModel, ByNameAccessRejectsUnknownNamesAndWrongKinds) {
    EXPECT_THROW(Project.SetProperty("Colour", QString("red")), ETobrixError);
    EXPECT_THROW(Project.SetProperty("LogType", QString("1")), ETobrixError);
    EXPECT_THROW(Project.BooleanProperty("TargetDir"), ETobrixError);
    // Integer lookup by name ignores letter case: "logtype" finds LogType.
    EXPECT_EQ(Project.IntegerProperty("logtype"), 0);
    // A command built for an unknown flag throws only when it is executed.
    TInvertBooleanPropertyCommand command(&Project, "NoSuchFlag");
    EXPECT_THROW(command.Execute(), ETobrixError);
    EXPECT_FALSE(Project.IsLocked()); // unlocked also after the error
}

// Commands built with a null project do nothing on Execute or Undo, and they do not throw.
TEST_F(TProjectModel, CommandWithoutProjectDoesNothing) {
    TChangeStringPropertyCommand property(nullptr, "TargetDir", "x");
    TRemoveAllFilesCommand files(nullptr);
    EXPECT_NO_THROW(property.Execute());
    EXPECT_NO_THROW(files.Undo());
    // The data text comes from the command's type alone, so it is available without a project.
    EXPECT_EQ(files.GetData(), "Type=RemoveAllFiles");
}

// The text form ends each item with "\r\n", and an empty list gives an empty string.
TEST_F(TProjectModel, TextFormsFollowTheLists) {
    Project.AddFiles({"a", "b"});
    EXPECT_EQ(Project.FilesText(), "a\r\nb\r\n");
    Project.RemoveAllFiles();
    EXPECT_EQ(Project.FilesText(), "");
    Project.FilenameActionList().Add("TO_UPPER"); // direct change: no step, text and Modified follow
    EXPECT_EQ(Project.FilenameActionsText(), "TO_UPPER\r\n");
    // Only AddFiles and RemoveAllFiles recorded steps. The direct Add on the list did not.
    EXPECT_EQ(Steps(), 2u);
    Project.SetModified(false);
    // Clearing a list that is already empty changes nothing and so leaves Modified false.
    Project.ClearFiles();
    EXPECT_FALSE(Project.Modified()); // the list was empty already
}

TEST_F(TProjectModel, ReplaceActionExchangesAndNamesItsIndex) {
    Project.AddActions({"TO_UPPER", "ADD_PREFIX:x;"});
    Project.ReplaceAction("TO_LOWER", 0);
    // A replace step's data carries the index it replaced.
    EXPECT_EQ(NewestStep(), "Type=ReplaceAction;ActionIndex=0");
    EXPECT_EQ(Project.FilenameActionList().At(0), "TO_LOWER");
    Project.Undo();
    EXPECT_EQ(Project.FilenameActionList().At(0), "TO_UPPER");
    Project.Redo();
    EXPECT_EQ(Project.FilenameActionList().At(0), "TO_LOWER");
    EXPECT_EQ(Project.FilenameActionsText(), "TO_LOWER\r\nADD_PREFIX:x;\r\n");
}

// SetFiles records the whole list before and after, so Undo brings back the earlier order.
TEST_F(TProjectModel, SetFilesExchangesTheWholeList) {
    Project.AddFiles({"/a", "/b", "/c"});
    Project.SetFiles({"/c", "/b", "/a"});
    Project.Undo();
    EXPECT_EQ(Project.FileList().Items(), QStringList({"/a", "/b", "/c"}));
    Project.Redo();
    EXPECT_EQ(Project.FileList().Items(), QStringList({"/c", "/b", "/a"}));

    // SetFiles records a step even when the new list equals the current one.
    Project.SetFiles({"/c", "/b", "/a"}); // unchanged, still a step
    EXPECT_EQ(NewestStep(), "Type=SetFiles");
    Project.SetFiles({}); // never asked for; leaves the list alone, also on undo and redo
    Project.Undo();
    Project.Redo();
    EXPECT_EQ(Project.FileList().Items(), QStringList({"/c", "/b", "/a"}));
}

// Undo of a Set step on a list that was empty leaves that list empty again. This holds for both
// the action list and the file list.
TEST_F(TProjectModel, SettingAnEmptyListAndUndoingEmptiesItAgain) {
    // The first action added to an empty list, as the window adds it.
    Project.SetActions({"TO_UPPER"});
    Project.Undo();
    EXPECT_TRUE(Project.FilenameActionList().IsEmpty());
    Project.Redo();
    EXPECT_EQ(Project.FilenameActionList().Items(), QStringList{"TO_UPPER"});
    Project.SetFiles({"/a"});
    Project.Undo();
    EXPECT_TRUE(Project.FileList().IsEmpty());
}

// Each removal entry is "index=text". The texts here contain "=" as well, so only the part before
// the first "=" is read as the index.
TEST_F(TProjectModel, RemoveFilesByIndexEntriesAndPutThemBack) {
    const QStringList files = Numbered("/photos/p=", 12);
    Project.SetFiles(files);
    // Unordered entries, texts containing "=".
    Project.RemoveFiles({"10=/photos/p=10", "2=/photos/p=2"});
    // The expected result is the original list without positions 10 and 2, which leaves 10 of the
    // 12 items.
    QStringList expected = files;
    expected.removeAt(10);
    expected.removeAt(2);
    EXPECT_EQ(Project.FileList().Items(), expected);
    Project.Undo();
    EXPECT_EQ(Project.FileList().Items(), files);
    Project.Redo();
    EXPECT_EQ(Project.FileList().Items(), expected);
}

// Entries that repeat an index are applied one after another. On a, b, c, d, removing at 1 gives
// a, c, d, and removing at 1 again gives a, d.
TEST_F(TProjectModel, RemoveWithRepeatedIndexActsAsOneDeletionAfterAnother) {
    Project.SetActions({"a", "b", "c", "d"});
    Project.RemoveActions({"1=b", "1=c"});
    EXPECT_EQ(Project.FilenameActionList().Items(), QStringList({"a", "d"}));
    Project.Undo(); // inserts b at 1, then c at 1
    EXPECT_EQ(Project.FilenameActionList().Items(), QStringList({"a", "c", "b", "d"}));
}

// A failed removal must leave the list as it was. The test separates failures that record a step
// from failures that do not.
TEST_F(TProjectModel, BadIndicesFailWithoutChangingTheList) {
    Project.SetFiles({"/a", "/b"});
    const size_t steps = Steps();
    const int notified = UndoRedoChanges;
    // A non-numeric index and an entry without "=" both throw before any step is stored.
    EXPECT_THROW(Project.RemoveFiles({"x=/a"}), ETobrixError); // malformed: nothing recorded
    EXPECT_THROW(Project.RemoveFiles({"/a"}), ETobrixError);
    EXPECT_EQ(Steps(), steps);
    EXPECT_THROW(Project.RemoveFiles({"0=/a", "2=/c"}), ETobrixError); // out of range: recorded, not notified
    EXPECT_THROW(Project.ReplaceExtAction("TO_UPPER", 0), ETobrixError);
    // The out-of-range removal and the replace on the empty extension list each left one recorded
    // step.
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(UndoRedoChanges, notified);
    EXPECT_EQ(Project.FileList().Items(), QStringList({"/a", "/b"}));
    // The file list's OnChange is set again after the failures.
    EXPECT_TRUE(Project.FileList().OnChange); // the notification is back
}

// Undo of an add deletes, for each added item, the first equal item in the list, which is not
// always the one that was appended.
TEST_F(TProjectModel, UndoOfAddDeletesTheFirstEqualItem) {
    Project.SetFiles({"/x/a.jpg", "/x/A.JPG", "/x/b.jpg"});
    Project.AddFiles({"/x/A.JPG", "/x/c.jpg"});
    // Before this undo the list held a.jpg, A.JPG, b.jpg, A.JPG, c.jpg. The undo removes the A.JPG
    // at index 1 and c.jpg.
    Project.Undo();
    // Paths compare exactly here: the earlier "/x/A.JPG" goes, "/x/a.jpg" is a different file.
    EXPECT_EQ(Project.FileList().Items(), QStringList({"/x/a.jpg", "/x/b.jpg", "/x/A.JPG"}));
    // Redo appends both items again, so the list again has 5 items.
    Project.Redo();
    EXPECT_EQ(Project.FileList().Count(), 5);

    Project.SetActions({"ADD_PREFIX:a;", "TO_UPPER"});
    // After this add the list holds ADD_PREFIX:a;, TO_UPPER, to_upper, ADD_PREFIX:A;. Case-blind
    // matching then removes the first two items on undo.
    Project.AddActions({"to_upper", "ADD_PREFIX:A;"});
    Project.Undo();
    // Actions compare without letter case: the earlier items go.
    EXPECT_EQ(Project.FilenameActionList().Items(), QStringList({"to_upper", "ADD_PREFIX:A;"}));
}

// Remove-all keeps every item, duplicates included, and restores them in their first order.
TEST_F(TProjectModel, RemoveAllRestoresInOrder) {
    Project.SetActions({"TO_UPPER", "ADD_PREFIX:a;", "TO_UPPER"});
    Project.RemoveAllActions();
    EXPECT_TRUE(Project.FilenameActionList().IsEmpty());
    Project.Undo();
    EXPECT_EQ(Project.FilenameActionList().Items(), QStringList({"TO_UPPER", "ADD_PREFIX:a;", "TO_UPPER"}));
    Project.Redo();
    EXPECT_TRUE(Project.FilenameActionList().IsEmpty());
    EXPECT_EQ(Project.FilenameActionsText(), "");
}

// The twins differ only in the list they change and their data texts.
TEST_F(TProjectModel, ListOperationsOfEveryListAndTheirDataTexts) {
    // Bundles one list with the project operations that change it. The file list has no replace
    // operation, so its Replace is null and the loop skips that part. Types is the expected
    // space-joined sequence of step types.
    struct TListOps {
        TStringList& List;
        std::function<void(const QString&, int)> Replace;
        std::function<void(const QStringList&)> Set, Add, Remove;
        std::function<void()> RemoveAll;
        QString Types;
    };
    TTobrixProject& p = Project;
    const TListOps lists[] = {
        {p.FilenameActionList(), [&](auto a, int i) { p.ReplaceAction(a, i); },
         [&](auto l) { p.SetActions(l); }, [&](auto l) { p.AddActions(l); },
         [&](auto l) { p.RemoveActions(l); }, [&] { p.RemoveAllActions(); },
         "ReplaceAction;ActionIndex=1 SetActions AddActions RemoveActions RemoveAllActions"},
        {p.ExtensionActionList(), [&](auto a, int i) { p.ReplaceExtAction(a, i); },
         [&](auto l) { p.SetExtActions(l); }, [&](auto l) { p.AddExtActions(l); },
         [&](auto l) { p.RemoveExtActions(l); }, [&] { p.RemoveAllExtActions(); },
         "ReplaceExtAction;ActionIndex=1 SetExtActions AddExtActions RemoveExtActions RemoveAllExtActions"},
        {p.FileList(), nullptr, [&](auto l) { p.SetFiles(l); }, [&](auto l) { p.AddFiles(l); },
         [&](auto l) { p.RemoveFiles(l); }, [&] { p.RemoveAllFiles(); },
         "SetFiles AddFiles RemoveFiles RemoveAllFiles"},
    };
    // For each list, the loop runs Set, an optional Replace that is then undone, Add, Remove and
    // RemoveAll. It collects each newest step's type, then undoes three steps.
    for (const TListOps& ops : lists) {
        QStringList types;
        // mid(5) drops the five characters of "Type=", which leaves only the step type and its
        // arguments.
        const auto step = [&] { types.append(NewestStep().mid(5)); };
        ops.Set({"a", "b"});
        // The replace type is prepended because the expected text lists it first. Undoing the
        // replace makes the Set step the newest again, and step() then records Set.
        if (ops.Replace) {
            ops.Replace("B", 1);
            EXPECT_EQ(ops.List.Items(), QStringList({"a", "B"}));
            types.prepend(NewestStep().mid(5));
            Project.Undo();
        }
        step();
        ops.Add({"c"});
        step();
        EXPECT_EQ(ops.List.Items(), QStringList({"a", "b", "c"}));
        ops.Remove({"0=a"});
        step();
        EXPECT_EQ(ops.List.Items(), QStringList({"b", "c"}));
        ops.RemoveAll();
        step();
        EXPECT_TRUE(ops.List.IsEmpty());
        // The three undos take back RemoveAll, Remove and Add, which leaves the list as Set made
        // it.
        for (int i = 0; i < 3; ++i)
            Project.Undo();
        EXPECT_EQ(ops.List.Items(), QStringList({"a", "b"}));
        EXPECT_EQ(types.join(' '), ops.Types);
    }
}

// Resetting to defaults keeps Description and Author. It resets the options, empties the file list
// and both undo lists, and clears the undo and redo history.
TEST_F(TProjectModel, SetToDefaultsKeepsDescriptiveTexts) {
    Project.SetDescription("Trip");
    Project.SetAuthor("Ann");
    Project.SetTargetDir("/out");
    Project.SetRenaming(true);
    Project.SetOverwritePrompt(false);
    Project.SetLogType(1);
    Project.SetEngineVersion("2.0");
    Project.AddFiles({"/a"});
    // Entries are added straight to the lists, so no step is recorded for them.
    Project.UndoFileList().Add("/a*/out/a");
    Project.UndoFolderList().Add("/out");
    Project.SetToDefaults();
    EXPECT_EQ(Project.Description(), "Trip");
    EXPECT_EQ(Project.Author(), "Ann");
    EXPECT_EQ(Project.TargetDir(), "");
    EXPECT_FALSE(Project.Renaming());
    EXPECT_TRUE(Project.OverwritePrompt());
    EXPECT_EQ(Project.LogType(), 0);
    EXPECT_EQ(Project.EngineVersion(), "1.0.0.0");
    EXPECT_TRUE(Project.FileList().IsEmpty());
    EXPECT_EQ(Project.FilesText(), "");
    EXPECT_TRUE(Project.UndoFileList().IsEmpty());
    EXPECT_TRUE(Project.UndoFolderList().IsEmpty());
    EXPECT_FALSE(Project.CanUndo());
    EXPECT_FALSE(Project.CanRedo());
}

// A new project, a project reset after every option changed, and a project loaded from a file that names no
// property agree on every option, and a file leaves every one of them out.
TEST(ProjectDefaults, AgreeWhereverAProjectStarts) {
    TTobrixProject fresh;
    TTobrixProject reset;
    // Every string option gets a value and every boolean is inverted, so each option differs from
    // its default before the reset.
    for (const char* name : {"TargetDir", "LogFile", "ExtendedLogFile", "ExtendedLogScript"})
        reset.SetStringProperty(name, "/x");
    for (const char* name : {"OverwritePrompt", "BreakOnError", "OverwriteExisting", "Renaming", "AppendLog",
                             "AppendExtendedLog"})
        reset.SetBooleanProperty(name, !reset.BooleanProperty(name));
    reset.SetLogType(1);
    reset.SetEngineVersion("2.0");
    reset.SetToDefaults();
    TTobrixProject loaded;
    // A stored project that names no property must load with every option at its default.
    loaded.LoadFromData("object TTobrixProject\r\nend\r\n", "/p.tbx");

    // EngineVersion is the only property in the expected saved form. Every other option at its
    // default is left out.
    const QByteArray newFile = "\xEF\xBB\xBFobject TTobrixProject\r\n  EngineVersion = '1.0.0.0'\r\nend\r\n";
    for (const TTobrixProject* project : {&fresh, &reset, &loaded}) {
        EXPECT_EQ(project->SaveToData(), newFile);
        // Each project's options are compared by name with the new project's options.
        for (const char* name : {"EngineVersion", "TargetDir", "OverwritePrompt", "BreakOnError",
                                 "OverwriteExisting", "Renaming", "LogFile", "AppendLog", "LogType",
                                 "ExtendedLogFile", "AppendExtendedLog", "ExtendedLogScript"})
            EXPECT_EQ(project->Property(name), fresh.Property(name)) << name;
    }
    // Both flags default to true, unlike the other booleans.
    EXPECT_TRUE(fresh.OverwritePrompt());
    EXPECT_TRUE(fresh.BreakOnError());
}

// With an empty history, Undo and Redo emit nothing.
TEST_F(TProjectModel, UndoWithoutStepsDoesNothing) {
    Project.Undo();
    Project.Redo();
    EXPECT_EQ(UndoRedoChanges, 0);
    EXPECT_TRUE(UndoRedoData.isEmpty());
}

TEST_F(TProjectModel, SettingsSummaryInTextForm) {
    Project.SetTargetDir("/srv/sorted");
    Project.SetRenaming(true);
    Project.AddActions({"ADD_PREFIX:Trip_;"});
    Project.AddFiles({"/photos/IMG_0001.jpg", "/photos/IMG_0002.jpg"});
    // GetSettings appends to the list it is given, so the earlier line stays first.
    TStringList settings{"earlier line"};
    // With no Format given, the summary comes out in text form. Booleans appear as YES or NO, and
    // actions and files are numbered from 1.
    Project.GetSettings({.IncludeFiles = true, .IncludeActions = true}, settings);
    EXPECT_EQ(settings.Items(), QStringList({
                                    "earlier line",
                                    "Project: ",
                                    "Description: ",
                                    "TargetLocation: /srv/sorted",
                                    "LogFile: ",
                                    "LogType: 0",
                                    "AppendLog: NO",
                                    "MainAction: MOVE",
                                    "OverwriteExisting: NO",
                                    "OverwritePrompt: YES",
                                    "BreakOnError: YES",
                                    "FilenameActions:",
                                    "  Action1: ADD_PREFIX:Trip_;",
                                    "ExtensionActions:",
                                    "Files:",
                                    "  File1: /photos/IMG_0001.jpg",
                                    "  File2: /photos/IMG_0002.jpg",
                                }));
}

// The XML form escapes "&" as "&amp;" and writes empty values as self-closing elements.
TEST_F(TProjectModel, SettingsSummaryInXmlForm) {
    Project.SetTargetDir("/srv/Tom & Jerry");
    Project.SetLogType(1);
    Project.AddExtActions({"CHANGE_EXTENSION:jpg;"});
    for (int i = 0; i < 12; ++i)
        Project.AddFiles({"/p/" + QString::number(i)});
    TStringList settings;
    Project.GetSettings({.Format = TSettingsFormat::Xml}, settings);
    EXPECT_EQ(settings.Items(), QStringList({
                                    "<ProjectSettings>",
                                    "<Project />",
                                    "<Description />",
                                    "<TargetLocation>/srv/Tom &amp; Jerry</TargetLocation>",
                                    "<LogFile />",
                                    "<LogType>1</LogType>",
                                    "<AppendLog>NO</AppendLog>",
                                    "<MainAction>COPY</MainAction>",
                                    "<OverwriteExisting>NO</OverwriteExisting>",
                                    "<OverwritePrompt>YES</OverwritePrompt>",
                                    "<BreakOnError>YES</BreakOnError>",
                                    "</ProjectSettings>",
                                }));
    // Clearing is needed because GetSettings appends to what is already there.
    settings.Clear();
    Project.GetSettings({.Format = TSettingsFormat::Xml, .IncludeFiles = true, .IncludeActions = true},
                        settings);
    const QStringList lines = settings.Items();
    // The first 11 lines are the opening tag and the ten settings. With the include flags set, the
    // closing tag moves to the end.
    const QStringList tail = lines.mid(11);
    EXPECT_EQ(tail.mid(0, 5),
              QStringList({"<FilenameActions>", "</FilenameActions>", "<ExtensionActions>",
                           "<Action1>CHANGE_EXTENSION:jpg;</Action1>", "</ExtensionActions>"}));
    EXPECT_EQ(tail.at(5), "<Files>");
    // Files are numbered from 1, so the twelfth file, /p/11, becomes File12 at tail index 6 + 11 =
    // 17.
    EXPECT_EQ(tail.at(17), "<File12>/p/11</File12>");
    EXPECT_EQ(tail.mid(18), QStringList({"</Files>", "</ProjectSettings>"}));
}

// Property steps are described as "Change" plus the property name, and Set steps as "Specify".
// Data joined with "|" is described by its last piece, and an unknown type gives an empty
// description.
TEST(UndoRedoSteps, DescriptionsOfEveryType) {
    const struct {
        const char* data;
        const char* description;
    } cases[] = {
        {"Type=InvertBooleanProperty;PropertyName=Renaming", "Change Renaming"},
        {"Type=ChangeIntegerProperty;PropertyName=LogType", "Change LogType"},
        {"Type=ChangeStringProperty;PropertyName=LogFile", "Change LogFile"},
        {"Type=ReplaceAction;ActionIndex=3", "Replace Action"},
        {"Type=SetActions", "Specify Actions"},
        {"Type=AddActions", "Add Actions"},
        {"Type=RemoveActions", "Remove Actions"},
        {"Type=RemoveAllActions", "Remove All Actions"},
        {"Type=ReplaceExtAction;ActionIndex=0", "Replace Extension Action"},
        {"Type=SetExtActions", "Specify Extension Actions"},
        {"Type=AddExtActions", "Add Extension Actions"},
        {"Type=RemoveExtActions", "Remove Extension Actions"},
        {"Type=RemoveAllExtActions", "Remove All Extension Actions"},
        {"Type=SetFiles", "Specify Files"},
        {"Type=AddFiles", "Add Files"},
        {"Type=RemoveFiles", "Remove Files"},
        {"Type=RemoveAllFiles", "Remove All Files"},
        {"Type=SetFiles|Type=ChangeStringProperty;PropertyName=TargetDir", "Change TargetDir"}, // last piece
        {"Type=Unknown", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UndoRedoStepDescription(c.data), c.description) << c.data;
}

TEST(UndoRedoSteps, ParsingForTheRefresh) {
    // The parser ignores letter case in the key and the type name, and it reads the ActionIndex as
    // a number.
    TUndoRedoStepInfo info = ParseUndoRedoData("type=replaceaction;ActionIndex=4");
    EXPECT_EQ(info.Kind, TUndoRedoStepKind::ReplaceAction);
    EXPECT_EQ(info.ActionIndex, 4);
    info = ParseUndoRedoData("Type=ReplaceExtAction");
    EXPECT_EQ(info.Kind, TUndoRedoStepKind::ReplaceExtAction);
    // With no ActionIndex in the data, the optional stays empty.
    EXPECT_FALSE(info.ActionIndex.has_value());
    info = ParseUndoRedoData("Type=InvertBooleanProperty;PropertyName=AppendLog");
    EXPECT_EQ(info.Kind, TUndoRedoStepKind::Property);
    EXPECT_EQ(info.PropertyName, "AppendLog");
    EXPECT_EQ(ParseUndoRedoData("Type=RemoveAllExtActions").Kind, TUndoRedoStepKind::ExtensionActions);
    EXPECT_EQ(ParseUndoRedoData("Type=AddFiles").Kind, TUndoRedoStepKind::Files);
    EXPECT_EQ(ParseUndoRedoData("Type=SetActions").Kind, TUndoRedoStepKind::FilenameActions);
    // Empty data parses to Unknown.
    EXPECT_EQ(ParseUndoRedoData("").Kind, TUndoRedoStepKind::Unknown);
}

// With no step, the captions are bare. Otherwise they append the newest step's description in
// parentheses.
TEST_F(TProjectModel, UndoAndRedoCaptions) {
    EXPECT_EQ(UndoCaption(Project), "Undo");
    EXPECT_EQ(RedoCaption(Project), "Redo");
    Project.SetTargetDir("/out");
    EXPECT_EQ(UndoCaption(Project), "Undo (Change TargetDir)");
    Project.SetActions({"b", "a"});
    EXPECT_EQ(UndoCaption(Project), "Undo (Specify Actions)");
    // After an undo, Redo names the undone step and Undo names the step before it.
    Project.Undo();
    EXPECT_EQ(RedoCaption(Project), "Redo (Specify Actions)");
    EXPECT_EQ(UndoCaption(Project), "Undo (Change TargetDir)");
}
} // namespace
