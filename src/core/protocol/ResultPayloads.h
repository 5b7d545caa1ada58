#pragma once

#include "protocol/ResultTable.h"
#include "protocol/TDateTime.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The objects carried inside browse, dialog and editor answers: plain data, members named as on the wire.
// Payload objects are shared: an answer may refer to an object it wrote earlier, and both places then hold it.

struct TTarvikBrowse
{
    QString Caption;
    QString Hint;
    std::shared_ptr<ResultTable> QueryBrowse;
    bool CanModify = false;
    bool MultiSelect = false;
    qint32 ImageIndex = 0;
    bool IsTransfer = false;
    QStringList Attributes;
    QString ActionName;
    QString WindowCaption;
    qint32 BrowseID = 0;
    QString BrowseIDDPSN;
    QString BrowseName;
    QString MainTable;
    QString MainTablePublicName;
    qint32 RecordCount = 0;
};

struct TTarvikButton
{
    QString CaptionTxt;
    QString Caption;
    bool Default = false;
    qint32 ModalResult = 0;
    qint32 OnClick = 0;
    bool Hidden = false;
    QString Info;
};

struct TTarvikDialog
{
    QString Caption;
    QString Msg;
    qint32 IconIndex = 0;
    bool SetFocus = false;
    QString SecretText;
    std::vector<std::shared_ptr<TTarvikButton>> Buttons;
};

// Differs from TTarvikButton in OnClick, which names the server request the button sends.
struct TEditorButton
{
    QString CaptionTxt;
    QString Caption;
    bool Default = false;
    qint32 ModalResult = 0;
    QString OnClick;
    bool Hidden = false;
    QString Info;
};

struct TEditorItemUserParameters
{
    QString CaptionTxt;
    QString Caption;
    bool Visible = false;
    QString Value;
    qint32 Number = 0;
    QString Description;
    qint32 ItemType = 0;
    QString TabCaption;
    qint32 TabOrder = 0;
    qint32 ConversionType = 0;
    QString DefaultText;
    qint32 TextMaxLength = 0;
    TDateTime DefaultDate;
    double DefaultNumber = 0.0;
    bool DefaultBoolean = false;
    qint32 DataViewNumber = 0;
    QString DataViewName;
    QString TransferedAttribute;
    qint32 DefinedDataView = 0;
    QString Condition;
    QString SQLScript;
    QString PreSetFile;
    qint32 IDFilter = 0;
};

struct TTarvikEditor
{
    QString Caption;
    qint32 IconIndex = 0;
    bool SetFocus = false;
    std::vector<std::shared_ptr<TEditorItemUserParameters>> Items;
    std::vector<std::shared_ptr<TEditorButton>> Buttons;
};
