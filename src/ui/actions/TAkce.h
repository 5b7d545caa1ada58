#pragma once

#include "protocol/KorvexCall.h"

#include <memory>
#include <optional>
#include <QString>
#include <vector>

class QComboBox;
class QListWidgetItem;
class TEditorPicture;
class TScreenContext;
class TTarvikResultEditor;

// The server actions of a browse and the parameter editor: starting an action on the checked rows or on the
// open record, acting on the server's answer, building the editor a server sends and sending its values back.
// Class-level operations only; the state lives in the session (MenuAction, BackupMenuAction,
// LinkedBrowseResult).
class TAkce final
{
public:
    TAkce() = delete;

    // ---- Actions
    // ------------------------------------------------------------------------------------------------- An
    // entry of the browse's action drawer: the action (its record number in MenuAction is the entry's tag) on
    // the checked rows, in list order. An action that works on records refuses to start with none checked.
    static void ObsluhaFromBrowse(TScreenContext& AContext, const QListWidgetItem* AEntry);
    // An entry of the detail's action drawer: action AActionRecNo on the record ABrowseRecNo whose detail is
    // open.
    static void ObsluhaFromItemDetail(TScreenContext& AContext, int AActionRecNo, int ABrowseRecNo);
    // Runs action AActionRecNo of MenuAction with the record keys ASelectedRows ("RunExternalAction") in the
    // background, and goes on by the answer: the editor, a linked browse, a refreshed browse, the server's
    // message or the profiles after a lost session. The action list comes back whenever the action ends.
    static void SpustAkci(TScreenContext& AContext, int AActionRecNo, std::vector<qint64> ASelectedRows);

    // ---- The parameter editor
    // ------------------------------------------------------------------------------------ Builds the editor
    // screen from the server's form and shows it. AFromAction tells whether a running action sent it (its
    // action list comes back when the form ends) or a browse request did.
    static void SetEditor(TScreenContext& AContext, const std::shared_ptr<TTarvikResultEditor>& AEditor,
                          bool AFromAction);
    // A confirming button: checks and converts every field; a bad field is reported (once) with the focus on
    // it and nothing is sent, otherwise the values go to the server method AOnClick.
    static void ProceedEditor(TScreenContext& AContext, const QString& AOnClick);
    // Sends the values (or, with none, the cancel answer) to AMethod in the background and goes on by the
    // answer.
    static void DoEditor(TScreenContext& AContext, const QString& AMethod,
                         std::optional<ordered_json> AValues);
    // The button beside a choice field: its choices on the select screen.
    static void SelectClick(TScreenContext& AContext, QComboBox* ACombo);
    // The button of a picture field: a file dialog; the picked picture goes into APicture.
    static void GetFileClick(TScreenContext& AContext, TEditorPicture* APicture);
    // Loads a picture file into APicture; false, with the reason shown, when it cannot be used.
    static bool LoadPicture(TScreenContext& AContext, TEditorPicture* APicture, const QString& AFileName);

    // The object name of the picture file dialog, by which tests find it.
    static inline const QString FileDialogName = QStringLiteral("EditorFileDialog");
};
