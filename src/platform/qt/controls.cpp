// The state of dialog controls: text, font, check marks and list boxes.
// Every operation ignores a null, destroyed or unsuitable control; the
// program's own changes notify nobody.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/common/control_rules.h"
#include "platform/dialog.h"
#include "platform/qt/window_objects.h"

namespace velmora::platform {
namespace {

// Edit boxes show their units left to right as given: the program orders
// right-to-left text itself.
constexpr QChar kLeftToRightOverride(0x202D);
// Every line an edit box holds sits between the mark at 0x202D and this one.
constexpr QChar kPopDirectionalFormatting(0x202C);
constexpr QChar kMnemonicMark(u'&');

// True only for a live control of the given kind; dialogs and other windows fail.
bool IsControl(const Window* control, ControlKind kind) {
  return IsLive(control) && control->kind == WindowKind::kControl && control->control->kind == kind;
}

QListWidget* ListOf(WindowHandle control) {
  return IsControl(control, ControlKind::kListBox) ? static_cast<QListWidget*>(control->widget)
                                                   : nullptr;
}

// A label without kControlNoPrefix hides its mnemonic marks; "&&" shows one.
QString LabelText(const QString& text, std::uint32_t style) {
  // Example: "&File" shows as "File", "a&&b" shows as "a&b", and a lone trailing '&' is dropped.
  if ((style & kControlNoPrefix) != 0) return text;
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != kMnemonicMark) {
      shown.append(text[i]);
    } else if (i + 1 < text.size()) {
      shown.append(text[++i]);
    }
  }
  return shown;
}

// Each line wrapped in a left-to-right override; lines end in "\n" inside
// the box and in "\r\n" in the program's text.
QString ToEditText(const QString& text) {
  // Example: "ab\r\ncd" becomes two lines, each between the marks. Every '\r' is removed, even a
  // lone one, and empty text gives one line holding just the two marks.
  QStringList lines = QString(text).remove(u'\r').split(u'\n');
  for (QString& line : lines) line = kLeftToRightOverride + line + kPopDirectionalFormatting;
  return lines.join(u'\n');
}

QString FromEditText(QString text, bool multiLine) {
  // Every mark is removed, wherever it stands in the text.
  text.remove(kLeftToRightOverride).remove(kPopDirectionalFormatting);
  if (multiLine) text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

// The items' texts as the list box rules read them.
auto ItemTexts(const QListWidget* list) {
  // The function holds the list pointer, so it must not outlive the list.
  return [list](int row) { return list->item(row)->text().toStdU16String(); };
}

}  // namespace

void SetControlText(WindowHandle control, std::u16string_view text) {
  // A dialog's text is its title. It is set only on the widget, since the dialog has no
  // ControlState.
  if (IsLive(control) && control->kind == WindowKind::kDialog) {
    control->widget->setWindowTitle(ToQString(text));
    return;
  }
  if (!IsLive(control) || control->kind != WindowKind::kControl) return;
  ControlState& state = *control->control;
  // Stored before the widget changes, so GetControlText gives back exactly what was set, mnemonic
  // marks included, for every kind but edits.
  state.text = std::u16string(text);
  const QString shown = ToQString(text);
  switch (state.kind) {
    case ControlKind::kStaticText:
      static_cast<QLabel*>(control->widget)->setText(LabelText(shown, state.style));
      return;
    case ControlKind::kEdit: {
      // Blocking the signals keeps the program's own change from notifying anyone.
      const QSignalBlocker quiet(control->widget);
      if (auto* edit = qobject_cast<QPlainTextEdit*>(control->widget)) {
        edit->setPlainText(ToEditText(shown));
      } else {
        auto* line = static_cast<QLineEdit*>(control->widget);
        line->setText(ToEditText(shown));
        // As on the handheld: the caret at the left end, nothing selected.
        line->setCursorPosition(1);
      }
      return;
    }
    case ControlKind::kRadioButton:
      static_cast<QRadioButton*>(control->widget)->setText(shown);
      return;
    case ControlKind::kPushButton:
      static_cast<QPushButton*>(control->widget)->setText(shown);
      return;
    case ControlKind::kOwnerDrawButton:
      control->widget->update();
      return;
    case ControlKind::kStaticBitmap:
    case ControlKind::kListBox:
      return;
  }
}

std::u16string GetControlText(WindowHandle control) {
  if (!IsLive(control) || control->kind != WindowKind::kControl) return {};
  // Edit boxes are read from the widget so that the reader's typing shows; every other kind gives
  // the stored text.
  if (control->control->kind != ControlKind::kEdit) return control->control->text;
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control->widget)) {
    return FromEditText(edit->toPlainText(), true).toStdU16String();
  }
  return FromEditText(static_cast<QLineEdit*>(control->widget)->text(), false).toStdU16String();
}

Font* GetControlFont(WindowHandle control) {
  if (!IsLive(control) || control->kind != WindowKind::kControl) return nullptr;
  Font* given = control->control->givenFont;
  // With no font given, the control falls back to the surface font of its parent dialog.
  return given != nullptr ? given : control->parent->dialog->surfaceFont;
}

// The control keeps a copy of the font for its surface, so that the caller
// may delete its own whenever it likes.
void SetControlFont(WindowHandle control, Font* font, bool redraw) {
  if (!IsLive(control) || control->kind != WindowKind::kControl) return;
  ControlState& state = *control->control;
  state.givenFont = font;
  // The old copy is deleted before the new one is made. The given font is only remembered and
  // never freed here.
  DeleteFont(state.font);
  state.font = font != nullptr ? CreateFont(DescribeFont(font)) : nullptr;
  // Passing nullptr puts the widget back on the dialog's font.
  control->widget->setFont(font != nullptr ? QtFontOf(font) : control->parent->dialog->font);
  if (redraw) control->widget->update();
}

// --- Single-line edit boxes ----------------------------------------------------
// The box holds the text between the override marks: position p of the
// program's text is the box's position p + 1.

namespace {

QLineEdit* LineEditOf(WindowHandle control) {
  if (!IsControl(control, ControlKind::kEdit)) return nullptr;
  return qobject_cast<QLineEdit*>(control->widget);
}

// Puts the marks back when an edit of the reader's removed one.
void KeepMarks(QLineEdit* edit) {
  const QString text = edit->text();
  if (text.startsWith(kLeftToRightOverride) && text.endsWith(kPopDirectionalFormatting) &&
      text.size() >= 2) {
    return;
  }
  const QSignalBlocker quiet(edit);
  const int caret = edit->cursorPosition();
  edit->setText(ToEditText(FromEditText(text, false)));
  // The caret moves one place right for the restored opening mark and is clamped between the two
  // marks.
  edit->setCursorPosition(std::clamp(caret + 1, 1, static_cast<int>(edit->text().size()) - 1));
}

// The box text less its two marks.
int ProgramLength(const QLineEdit* edit) { return static_cast<int>(edit->text().size()) - 2; }

int ClampedPosition(const QLineEdit* edit, std::int32_t position) {
  const int length = ProgramLength(edit);
  // kEditSelectToEnd or any position past the end maps to the length, and a negative position maps
  // to 0.
  if (position == kEditSelectToEnd || position > length) return length;
  return std::max(position, 0);
}

}  // namespace

void SetEditLimit(WindowHandle control, std::int32_t units) {
  if (IsControl(control, ControlKind::kEdit)) control->control->editLimit = units;
}

void ReplaceEditSelection(WindowHandle control, std::u16string_view text) {
  QLineEdit* edit = LineEditOf(control);
  if (edit == nullptr) return;
  KeepMarks(edit);
  const EditSelection selection = GetEditSelection(control);
  // Example: with 10 units, a selection from 2 to 5 and a limit of 12, 7 units are kept and room
  // is 5, so inserting "abcdefg" puts in "abcde".
  const int kept = ProgramLength(edit) - (selection.end - selection.start);
  // A limit below what is kept gives a room of 0: nothing is inserted and the selection is only
  // removed.
  const int room = std::max(control->control->editLimit - kept, 0);
  const QString inserted = ToQString(text).left(room);
  const QSignalBlocker quiet(edit);
  if (selection.start != selection.end) {
    edit->setSelection(selection.start + 1, selection.end - selection.start);
  } else {
    edit->setCursorPosition(selection.start + 1);
  }
  // insert() replaces the selection as one undoable step.
  if (inserted.isEmpty()) {
    edit->del();
  } else {
    edit->insert(inserted);
  }
}

EditSelection GetEditSelection(WindowHandle control) {
  QLineEdit* edit = LineEditOf(control);
  if (edit == nullptr) return {};
  KeepMarks(edit);
  // The marks themselves may be inside a selection of the reader's.
  const int length = ProgramLength(edit);
  // Box position p maps to p - 1, clamped to [0, length], so a caret before the opening mark reads
  // 0 and one after the closing mark reads the length.
  auto inText = [length](int boxPosition) { return std::clamp(boxPosition - 1, 0, length); };
  if (edit->hasSelectedText())
    return {inText(edit->selectionStart()), inText(edit->selectionEnd())};
  const int caret = inText(edit->cursorPosition());
  return {caret, caret};
}

void SetEditSelection(WindowHandle control, std::int32_t start, std::int32_t end) {
  QLineEdit* edit = LineEditOf(control);
  if (edit == nullptr) return;
  KeepMarks(edit);
  const int from = ClampedPosition(edit, start);
  const int to = ClampedPosition(edit, end);
  const QSignalBlocker quiet(edit);
  if (from == to) {
    edit->setCursorPosition(from + 1);
  } else {
    edit->setSelection(from + 1, to - from);
  }
}

void SetButtonCheck(WindowHandle control, bool checked) {
  if (!IsControl(control, ControlKind::kRadioButton)) return;
  // Blocking the signals means the program's own check sends no toggle notice.
  const QSignalBlocker quiet(control->widget);
  static_cast<QRadioButton*>(control->widget)->setChecked(checked);
}

bool IsButtonChecked(WindowHandle control) {
  return IsControl(control, ControlKind::kRadioButton) &&
         static_cast<QRadioButton*>(control->widget)->isChecked();
}

void ListBoxReset(WindowHandle control) {
  QListWidget* list = ListOf(control);
  if (list == nullptr) return;
  const QSignalBlocker quiet(list);
  list->clear();
}

int ListBoxAddString(WindowHandle control, std::u16string_view text) {
  QListWidget* list = ListOf(control);
  if (list == nullptr) return kNoSelection;
  // A sorted list places the text where rules::SortedPlace says; any other list appends it. The
  // row it lands in is returned.
  const int place = (control->control->style & kListSorted) != 0
                        ? rules::SortedPlace(list->count(), ItemTexts(list), text)
                        : list->count();
  const QSignalBlocker quiet(list);
  list->insertItem(place, ToQString(text));
  return place;
}

int ListBoxSelectString(WindowHandle control, std::u16string_view prefix) {
  QListWidget* list = ListOf(control);
  if (list == nullptr) return kNoSelection;
  const int row = rules::FirstItemBeginningWith(list->count(), ItemTexts(list), prefix);
  // With no item matching the prefix, the current row stays as it was.
  if (row == kNoSelection) return kNoSelection;
  const QSignalBlocker quiet(list);
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row));
  return row;
}

int ListBoxCurrentSelection(WindowHandle control) {
  const QListWidget* list = ListOf(control);
  if (list == nullptr) return kNoSelection;
  const int row = list->currentRow();
  // The current row counts only while its item is selected; otherwise the result is kNoSelection.
  return row >= 0 && list->item(row)->isSelected() ? row : kNoSelection;
}

std::u16string ListBoxText(WindowHandle control, int index) {
  const QListWidget* list = ListOf(control);
  // An index out of range gives empty text.
  if (list == nullptr || index < 0 || index >= list->count()) return {};
  return list->item(index)->text().toStdU16String();
}

int ListBoxCount(WindowHandle control) {
  const QListWidget* list = ListOf(control);
  return list == nullptr ? 0 : list->count();
}

}  // namespace velmora::platform
