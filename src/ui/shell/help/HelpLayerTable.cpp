/*
 * Defines the fixed list of help layers, one per screen or profile-editor sub-page, and the rule
 * that names each bubble. The table is built once, on first use, and kept for the rest of the
 * program. Each bubble's object name is derived from its layer's name and its order by
 * HelpBubbleName, and the help texts are keyed by the same names. Pages, sub-pages and anchors are
 * given as object names, so the table holds no widget pointers.
 */
#include "shell/help/HelpLayerTable.h"

using namespace Qt::StringLiterals;

namespace {

using P = TTALNHelpPosition;

// Points on a control: below its middle (for a bubble hanging under it), above its middle, inside a list.
constexpr QPointF kBelow(0.5, 1.0);
// The fractions are of the control's own size. On a 40 by 30 button, kAbove points at (20, 0) and
// kBelow at (20, 30).
constexpr QPointF kAbove(0.5, 0.0);

// Each entry reads {layer name, page, sub-page, bubbles}, and each bubble reads {order, last,
// arrow side, anchor, anchor point, fallback point}. The u"" literals have static storage, so the
// QStringView members stay valid for the life of the table. A bubble with an empty anchor, such as
// bubble 3 of layBrowseLinkedHelp or bubbles 1 and 3 of layItemSortHelp, also has an empty anchor
// point and only its fallback point places it. Orders need not be consecutive: the profiles layer
// uses 0, 1, 2 and 4, matching the text rows hlpProfiles0 to hlpProfiles4, which have no 3.
std::vector<THelpLayerDef> BuildDefinitions()
{
    return {
        {u"layProfilesHelp", u"TabItemProfiles", {},
         {{0, false, P::TopRight, u"ButtonMenu", kBelow, {0.95, 0.0}},
          {1, false, P::TopLeft, u"lbProfiles", {0.25, 0.12}, {0.25, 0.12}},
          {2, true, P::BottomLeft, u"lbProfiles", {0.3, 0.8}, {0.3, 0.8}},
          {4, false, P::TopRight, u"btnNotification", kBelow, {0.8, 0.0}}}},
        {u"layDatabasesHelp", u"TabItemDatabases", {},
         {{0, true, P::TopLeft, u"lbDatabases", {0.25, 0.12}, {0.25, 0.12}}}},
        {u"layAgendasHelp", u"TabItemAgendas", {},
         {{0, false, P::TopLeft, u"ButtonBack", kBelow, {0.05, 0.0}},
          {1, true, P::TopLeft, u"lbAgendas", {0.25, 0.35}, {0.25, 0.35}}}},
        {u"layDatascopeHelp", u"TabItemDatascope", {},
         {{0, true, P::TopLeft, u"lbDatascope", {0.25, 0.12}, {0.25, 0.12}}}},
        {u"layBrowseHelp", u"TabItemBrowse", {},
         {{0, false, P::TopLeft, u"ListViewBrowse", {0.2, 0.03}, {0.2, 0.03}},
          {1, false, P::TopLeft, u"ListViewBrowse", {0.5, 0.1}, {0.5, 0.1}},
          {2, false, P::TopLeft, u"ListViewBrowse", {0.3, 0.35}, {0.3, 0.35}},
          {3, false, P::BottomRight, u"btnBrowseMenu", kAbove, {0.9, 1.0}},
          {4, false, P::BottomLeft, u"btnBrowseReload", kAbove, {0.1, 1.0}},
          {5, false, P::BottomLeft, u"btnBrowseSort", kAbove, {0.3, 1.0}},
          {6, false, P::BottomLeft, u"btnBrowseEdit", kAbove, {0.5, 1.0}},
          {7, true, P::BottomRight, u"btnBrowseShare", kAbove, {0.7, 1.0}}}},
        {u"layItemDetailHelp", u"TabItemItemDetail", {},
         {{0, false, P::TopLeft, u"ListBoxDetail", {0.3, 0.05}, {0.3, 0.05}},
          {1, false, P::TopRight, u"ListBoxDetail", {0.7, 0.35}, {0.7, 0.35}},
          {2, true, P::BottomRight, u"btnItemDetailMenu", kAbove, {0.9, 1.0}}}},
        {u"layBrowseLinkedHelp", u"TabItemBrowseLinked", {},
         {{0, false, P::TopLeft, u"ListViewBrowseLinked", {0.2, 0.03}, {0.2, 0.03}},
          {1, false, P::TopLeft, u"ListViewBrowseLinked", {0.5, 0.1}, {0.5, 0.1}},
          {2, false, P::TopLeft, u"ListViewBrowseLinked", {0.3, 0.35}, {0.3, 0.35}},
          {3, true, P::BottomRight, {}, {}, {0.85, 1.0}}}},
        {u"layItemDetailLinkHelp", u"TabItemLinkedItemDetail", {},
         {{0, false, P::TopLeft, u"ListBoxLinkedDetail", {0.3, 0.05}, {0.3, 0.05}},
          {1, true, P::TopRight, u"ListBoxLinkedDetail", {0.7, 0.35}, {0.7, 0.35}}}},
        {u"layGraphHelp", u"TabItemGraph", {},
         {{0, false, P::TopLeft, u"ImageControlGraph", {0.3, 0.02}, {0.3, 0.02}},
          {1, false, P::TopLeft, u"ImageControlGraph", {0.4, 0.35}, {0.4, 0.35}},
          {2, false, P::BottomLeft, u"ButtonLoadGraph", kAbove, {0.1, 1.0}},
          {3, false, P::BottomRight, u"btnGraphShare", kAbove, {0.9, 1.0}},
          {4, true, P::BottomLeft, u"btnGraphZoom", kAbove, {0.5, 1.0}}}},
        {u"laySettingsHelp", u"TabItemSettings", {},
         {{0, true, P::TopLeft, u"lbObdobi", kBelow, {0.3, 0.1}}}},
        {u"laySettingsDetailHelp", u"TabItemTransportBrowse", {},
         {{0, false, P::TopLeft, u"ListViewTransportBrowse", {0.2, 0.03}, {0.2, 0.03}},
          {1, true, P::TopLeft, u"ListViewTransportBrowse", {0.3, 0.35}, {0.3, 0.35}}}},
        {u"layEditorHelp", u"TabItemEditor", {},
         {{0, false, P::TopLeft, u"lblEditorTitle", {0.3, 1.0}, {0.3, 0.06}},
          {1, false, P::TopLeft, u"lbEditor", {0.3, 0.3}, {0.3, 0.3}},
          {2, true, P::BottomRight, u"tbEditor", {0.85, 0.0}, {0.85, 1.0}}}},
        {u"layAppSettingsHelp", u"TabItemAppSettings", {},
         {{0, false, P::TopLeft, u"lbiAppSettings2", {0.45, 0.85}, {0.45, 0.1}},
          {1, false, P::TopLeft, u"lbiAppSettings4", {0.45, 0.85}, {0.45, 0.19}},
          {2, false, P::TopLeft, u"lbiAppSettings5", {0.45, 0.85}, {0.45, 0.28}},
          {3, false, P::TopLeft, u"lbiAppSettings6", {0.45, 0.85}, {0.45, 0.37}},
          {4, true, P::TopLeft, u"lbiAppSettings3", {0.45, 0.85}, {0.45, 0.46}}}},
        // The profile editor's three sub-pages each carry a layer; while a sub-page does not exist its layer lies
        // on the editor page itself, with its bubbles placed apart from the other two layers'.
        {u"layProfileProfileHelp", u"TabItemProfile", u"TabItemProfileProfile",
         {{0, false, P::TopLeft, u"lbiProfileName", kBelow, {0.3, 0.02}},
          {1, false, P::TopLeft, u"lbiProfileIcon", kBelow, {0.3, 0.08}},
          {2, false, P::TopLeft, u"lbiProfileLanding", kBelow, {0.3, 0.14}},
          {3, false, P::TopLeft, u"lbiProfileColor", kBelow, {0.3, 0.2}},
          {4, true, P::BottomRight, u"btnProfileOk", kAbove, {0.85, 1.0}}}},
        {u"layProfileUserHelp", u"TabItemProfile", u"TabItemProfileUser",
         {{0, false, P::TopLeft, u"lbiProfileDomain", kBelow, {0.3, 0.34}},
          {1, false, P::TopLeft, u"lbiProfileUserName", kBelow, {0.3, 0.4}},
          {2, true, P::TopLeft, u"lbiProfilePassword", kBelow, {0.3, 0.46}}}},
        {u"layProfileServerHelp", u"TabItemProfile", u"TabItemProfileServer",
         {{0, false, P::TopLeft, u"lbiProfileHost", kBelow, {0.3, 0.64}},
          {1, false, P::TopLeft, u"lbiProfilePort", kBelow, {0.3, 0.68}},
          {2, false, P::TopLeft, u"lbiProfileProtocol", kBelow, {0.3, 0.72}},
          {3, true, P::TopLeft, u"lbiProfileDatabase", kBelow, {0.3, 0.76}}}},
        {u"layItemSortHelp", u"TabItemSort", {},
         {{0, false, P::TopLeft, u"lblOrderHelp", {0.3, 1.0}, {0.3, 0.12}},
          {1, false, P::TopRight, {}, {}, {0.9, 0.2}},
          {2, false, P::BottomRight, u"btnOrderDone", kAbove, {0.85, 1.0}},
          {3, true, P::BottomLeft, {}, {}, {0.15, 1.0}}}},
        {u"laySelectHelp", u"TabItemSelect", {},
         {{0, false, P::TopLeft, u"lvSelect", {0.5, 0.03}, {0.5, 0.03}},
          {1, true, P::TopLeft, u"lvSelect", {0.3, 0.35}, {0.3, 0.35}}}},
    };
}

} // namespace

// The vector is built from BuildDefinitions on the first call only. C++ initializes a
// function-local static once, even across threads, and the returned reference stays valid until
// the program exits.
const std::vector<THelpLayerDef>& HelpLayerDefinitions()
{
    static const std::vector<THelpLayerDef> definitions = BuildDefinitions();
    return definitions;
}

// Strips a leading "lay" and a trailing "Help" only when they are present, then appends the order
// in decimal. For example, ("layItemDetailLinkHelp", 1) gives "hlpItemDetailLink1", and a name
// lacking both parts, ("Graph", 12), gives "hlpGraph12".
QString HelpBubbleName(QStringView ALayer, int AOrder)
{
    // Trimming works on a view, so no string is copied until toString builds the result.
    QStringView topic = ALayer;
    // startsWith and endsWith compare case-sensitively here, so "LayFooHelp" keeps its "Lay" and
    // becomes "hlpLayFoo" plus the order.
    if (topic.startsWith(u"lay"))
        topic = topic.mid(3);
    if (topic.endsWith(u"Help"))
        topic.chop(4);
    return u"hlp"_s + topic.toString() + QString::number(AOrder);
}
