; The installer of Тарвилона for Windows (64-bit), built by makensis on Linux
; (packaging/windows/CMakeLists.txt passes the defines below):
;   VERSION    the program's version, 1.2.3
;   PROGRAM    the stripped velmor.exe
;   LICENSE    LICENSE.txt, NOTICE.txt and README-ru.txt, as the zip has them
;   NOTICE
;   README
;   ICON       the program's icon
;   OUTFILE    velmor-<version>-setup.exe
;
; It installs for the player alone, without asking for an administrator:
; into an ASCII folder under %LOCALAPPDATA%\Programs (Wine runs a shortcut
; into a folder of Cyrillic letters through the ANSI code page, and the game
; would not start), with a Start-menu shortcut and an entry in Settings ->
; Apps, both named «Тарвилона». Run with an administrator's rights ("Run as
; administrator", or a deployment tool), it installs for every user of the
; computer instead: into Program Files, the shortcut in every user's Start
; menu, the entry under HKLM. /CurrentUser and /AllUsers choose either way
; (the second needs those rights). /S installs and uninstalls silently.
;
; The same input gives the same installer: no file keeps its modification
; time, and nothing else in it depends on when or where it is built.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
SetDateSave off
ManifestDPIAware true
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define NAME "Тарвилона"
!define PUBLISHER "The Тарвилона authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor"

; The wizard's sentences put the name in every case; in quotes it may stay
; as it is.
Name "«${NAME}»"
OutFile "${OUTFILE}"
; No InstallDir: .onInit picks the folder once it knows for whom it installs.
BrandingText "${NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 ProductName "${NAME}"
VIAddVersionKey /LANG=1049 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1049 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 FileDescription "Установка игры ${NAME}"
VIAddVersionKey /LANG=1049 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1049 LegalCopyright "© 2026 ${PUBLISHER}, лицензия MIT"
VIAddVersionKey /LANG=1049 OriginalFilename "velmor-${VERSION}-setup.exe"

; 1 when installing for every user of the computer (the registry's SHCTX is
; then HKLM); the welcome page's sentence that says so.
Var AllUsers
Var ForWhom

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Not the stock advice to close every program: the game replaces no file of
; the system's.
!define MUI_WELCOMEPAGE_TEXT "$ForWhom$\r$\n$\r$\n$_CLICK"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmor.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить игру"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
  ${GetParameters} $R0
  ; An administrator's process installs for everyone unless told otherwise.
  UserInfo::GetAccountType
  Pop $R1
  StrCpy $AllUsers 0
  ${If} $R1 == "Admin"
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R2
  ${IfNot} ${Errors}
    ${If} $R1 != "Admin"
      IfSilent +2
      MessageBox MB_ICONSTOP "Установить игру для всех пользователей может только администратор."
      SetErrorLevel 5  ; ERROR_ACCESS_DENIED
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}

  ; $LOCALAPPDATA is the player's own only in this context.
  StrCpy $R3 "$LOCALAPPDATA\Programs\Velmor"
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $R3 "$PROGRAMFILES64\Velmor"
    StrCpy $ForWhom "Программа установит игру «${NAME}» для всех пользователей этого компьютера."
  ${Else}
    SetShellVarContext current
    StrCpy $ForWhom "Программа установит игру «${NAME}» только для вас: права администратора не нужны."
  ${EndIf}
  ; A folder given with /D= stands; otherwise a second install goes where
  ; the first one of its kind went.
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" InstallLocation
  ${EndIf}
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $R3
  ${EndIf}
FunctionEnd

Section "Тарвилона" SectionGame
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=velmor.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  File "/oname=NOTICE.txt" "${NOTICE}"
  File "/oname=README-ru.txt" "${README}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Started from the shortcut, the game looks for velmor.dic in its own
  ; folder: the shortcut's working folder is $OUTDIR. $SMPROGRAMS is every
  ; user's Start menu when installing for all of them.
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\velmor.exe" "" "$INSTDIR\velmor.exe" 0 \
    SW_SHOWNORMAL "" "Игра в слова: составьте слово из букв"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\velmor.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ; The section's files, in KiB, as Settings shows it.
  SectionGetSize ${SectionGame} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; An install for all users is the one that HKLM's entry names; it is removed
; only with an administrator's rights, which its files and entry need.
Function un.onInit
  SetShellVarContext current
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $R0 == $INSTDIR
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      IfSilent +2
      MessageBox MB_ICONSTOP "Игра установлена для всех пользователей: удалить её может только администратор."
      SetErrorLevel 5  ; ERROR_ACCESS_DENIED
      Quit
    ${EndIf}
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\velmor.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\NOTICE.txt"
  Delete "$INSTDIR\README-ru.txt"
  Delete "$INSTDIR\Uninstall.exe"
  ; Not /r: a word file of the player's own (velmor.dic) stays, and with it
  ; the folder.
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
