// Тарвилона: rebuild a word from its shuffled letters. The entry on a web
// page: it shows the board and returns, and the page calls the game from
// then on.

#include "app/Main.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"
#include "vcl/Resources.h"
#include "webview/PageEntry.h"
#include "webview/PagePointer.h"
#include "webview/ReaderEntry.h"
#include "webview/WebPlatform.h"
#include "webview/WordsEntry.h"

namespace {

// The lines the form's description gives its word list (the memo's
// resource), before the player's own file.
int BuiltInLines() {
  vcl::TStrings lines;
  lines.AddText(vcl::FindResource("words-1251.txt").value_or(""));
  return lines.Count();
}

}  // namespace

int main() {
  // Lives as long as the page: the module's runtime stays once main returns.
  static webview::WebPlatform platform;
  webview::ServePage(platform);
  webview::ServeReader(platform);
  webview::ServePointer(platform);
  vcl::Application->Initialize(platform);
  vcl::Application->SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
  vcl::Application->CreateForm(Form1);
  webview::ServeWords(Form1->M1->Lines, BuiltInLines);
  return vcl::Application->Start() ? 0 : 1;
}
