#include "text_fit.h"

#include <initializer_list>
#include <optional>

#include "platform/format.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace vtdb::test {
namespace {

// Room in pixels that a control keeps for itself on either side of its text: a push button draws
// its edge and its focus frame inside its box, a group box starts its caption a little way in from
// its corner, and the text of a check box or a radio button starts a little way after the glyph.
constexpr int kPushButtonMargin = 4;
constexpr int kGroupCaptionMargin = 8;
constexpr int kGapAfterGlyph = 4;

// Wine's stand-in for the Japanese dialog fonts draws kana narrower, next to its Latin letters,
// than the fonts of a Japanese Windows do. So a text with Japanese in it is measured once more in
// a font whose kana are full width, in a box laid out in that font's dialog units.
constexpr wchar_t kFullWidthFace[] = L"IPAGothic";

// How DrawText lays out the text of a control.
constexpr UINT kOneLine = DT_SINGLELINE;
constexpr UINT kWrapped = DT_WORDBREAK;
constexpr UINT kWrappedLikeAnEdit = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
constexpr UINT kOneLineLikeAnEdit = DT_SINGLELINE | DT_NOPREFIX;

// A text as its control draws it.
struct Label {
  std::wstring text;
  RECT area;     // in the control's client coordinates
  UINT format;   // of DrawText
  int kept = 0;  // pixels of the control's width that are not the text's, in any font
};

bool IsOneOf(LONG value, std::initializer_list<LONG> values) {
  for (const LONG candidate : values) {
    if (value == candidate) return true;
  }
  return false;
}

std::wstring TextOf(HWND control) {
  std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), text.size()));
  return text;
}

// A label with an ellipsis style shows one line only.
std::optional<Label> StaticLabel(HWND control, LONG style, const RECT& area) {
  const LONG type = style & SS_TYPEMASK;
  if (!IsOneOf(type, {SS_LEFT, SS_CENTER, SS_RIGHT, SS_LEFTNOWORDWRAP, SS_SIMPLE})) return {};
  const bool wraps = IsOneOf(type, {SS_LEFT, SS_CENTER, SS_RIGHT}) && !(style & SS_ELLIPSISMASK);
  const UINT prefix = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
  return Label{TextOf(control), area, (wraps ? kWrapped : kOneLine) | prefix};
}

std::optional<Label> ButtonLabel(HWND control, LONG style, RECT area) {
  const LONG type = style & BS_TYPEMASK;
  UINT format = style & BS_MULTILINE ? kWrapped : kOneLine;
  int kept = 0;
  if (IsOneOf(type, {BS_PUSHBUTTON, BS_DEFPUSHBUTTON})) {
    kept = 2 * kPushButtonMargin;
    InflateRect(&area, -kPushButtonMargin, 0);
  } else if (IsOneOf(type, {BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON,
                            BS_3STATE, BS_AUTO3STATE})) {
    kept = GetSystemMetrics(SM_CXMENUCHECK) + kGapAfterGlyph;
    if (style & BS_LEFTTEXT) {
      area.right -= kept;
    } else {
      area.left += kept;
    }
  } else if (type == BS_GROUPBOX) {
    kept = 2 * kGroupCaptionMargin;
    InflateRect(&area, -kGroupCaptionMargin, 0);
    format = kOneLine;
  } else {
    return {};
  }
  return Label{TextOf(control), area, format, kept};
}

// Only a read-only box shows a text of the library's; an edit box shows an ampersand as it is.
std::optional<Label> EditLabel(HWND control, LONG style, const RECT& client) {
  if (!(style & ES_READONLY)) return {};
  RECT area;
  SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const bool wraps = (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
  return Label{TextOf(control), area, wraps ? kWrappedLikeAnEdit : kOneLineLikeAnEdit,
               (client.right - client.left) - (area.right - area.left)};
}

std::optional<Label> LabelOf(HWND control) {
  wchar_t kind[32] = L"";
  GetClassNameW(control, kind, std::size(kind));
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  RECT area;
  GetClientRect(control, &area);
  if (lstrcmpiW(kind, L"Static") == 0) return StaticLabel(control, style, area);
  if (lstrcmpiW(kind, L"Button") == 0) return ButtonLabel(control, style, area);
  if (lstrcmpiW(kind, L"Edit") == 0) return EditLabel(control, style, area);
  return {};
}

bool HasJapanese(const std::wstring& text) {
  for (const wchar_t c : text) {
    if (c >= 0x3000) return true;
  }
  return false;
}

// A font as a dialog lays itself out in it: the size in pixels of 4 x 8 dialog units.
SIZE BaseUnits(HDC device) {
  constexpr wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  SIZE letters;
  GetTextExtentPoint32W(device, kAlphabet, 52, &letters);
  TEXTMETRICW metrics;
  GetTextMetricsW(device, &metrics);
  return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// What the text needs in the font, and the room that it has when the dialog is laid out in it.
struct Fit {
  SIZE needed;
  SIZE room;
};

Fit Measure(HWND control, const Label& label, HFONT font, SIZE own_units) {
  const HDC device = GetDC(control);
  const HGDIOBJ before = SelectObject(device, font);
  const SIZE units = BaseUnits(device);
  const SIZE own_room{label.area.right - label.area.left, label.area.bottom - label.area.top};
  const SIZE room{MulDiv(own_room.cx + label.kept, units.cx, own_units.cx) - label.kept,
                  MulDiv(own_room.cy, units.cy, own_units.cy)};
  RECT needed{0, 0, room.cx, 0};
  DrawTextW(device, label.text.c_str(), label.text.size(), &needed,
            label.format | DT_EXPANDTABS | DT_CALCRECT);
  SelectObject(device, before);
  ReleaseDC(control, device);
  return {{needed.right - needed.left, needed.bottom - needed.top}, room};
}

SIZE BaseUnitsOf(HWND control, HFONT font) {
  const HDC device = GetDC(control);
  const HGDIOBJ before = SelectObject(device, font);
  const SIZE units = BaseUnits(device);
  SelectObject(device, before);
  ReleaseDC(control, device);
  return units;
}

void NoteIfCut(HWND control, const Label& label, const Fit& fit, const wchar_t* font,
               std::vector<std::string>& cut) {
  if (fit.needed.cx <= fit.room.cx && fit.needed.cy <= fit.room.cy) return;
  cut.push_back(Format("control %d \"%s\" needs %d x %d pixels in %d x %d (%s)",
                       GetDlgCtrlID(control), ToUtf8(label.text), fit.needed.cx, fit.needed.cy,
                       fit.room.cx, fit.room.cy, ToUtf8(font)));
}

}  // namespace

std::vector<std::string> CutTexts(HWND dialog) {
  std::vector<std::string> cut;
  int measured = 0;
  for (HWND control = GetWindow(dialog, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    std::optional<Label> label = IsWindowVisible(control) ? LabelOf(control) : std::nullopt;
    if (!label || label->text.empty()) continue;
    // The dialog shows nothing of a control beyond its own edges.
    RECT inside;
    GetClientRect(dialog, &inside);
    MapWindowPoints(dialog, control, reinterpret_cast<POINT*>(&inside), 2);
    IntersectRect(&label->area, &label->area, &inside);

    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    const SIZE units = BaseUnitsOf(control, font);
    ++measured;
    NoteIfCut(control, *label, Measure(control, *label, font, units), L"its own font", cut);
    if (!HasJapanese(label->text)) continue;
    LOGFONTW full_width;
    GetObjectW(font, sizeof full_width, &full_width);
    lstrcpynW(full_width.lfFaceName, kFullWidthFace, LF_FACESIZE);
    const Owned<HFONT, DeleteObject> other(CreateFontIndirectW(&full_width));
    NoteIfCut(control, *label, Measure(control, *label, other.get(), units), kFullWidthFace, cut);
  }
  // Or a dialog that is not yet shown, or not the library's, would pass for one whose texts fit.
  if (measured == 0) cut.push_back("no text of any control was measured");
  return cut;
}

}  // namespace vtdb::test
