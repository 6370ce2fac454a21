; SPDX-License-Identifier: GPL-2.0-or-later
; The Windows installer of NEWCOMER, made by tools/windows.sh with makensis:
;   makensis -DVERSION=1.0.0 -DPROGRAM_FOLDER=<the zip's folder> -DICON=<newcomer.ico>
;            -DOUTPUT=<newcomer-1.0.0-setup.exe> installer.nsi
; The program in Program Files, a Start-menu entry with its icon, an entry in the list of
; installed programs, and an uninstaller that takes away everything the installer put there.
; /S installs (and the uninstaller uninstalls) silently; /D=FOLDER, last, installs elsewhere.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\NEWCOMER"

Name "NEWCOMER"
OutFile "${OUTPUT}"
InstallDir "$PROGRAMFILES64\NEWCOMER"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "NEWCOMER ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "NEWCOMER"
VIAddVersionKey /LANG=1033 "FileDescription" "NEWCOMER ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "GNU General Public License, version 2 or later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\newcomer.exe"
!insertmacro MUI_PAGE_LICENSE "${PROGRAM_FOLDER}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The files, one by one: the uninstaller takes away exactly these.
!macro PROGRAM_FILES DO
  !insertmacro ${DO} "newcomer.exe"
  !insertmacro ${DO} "9.TXT"
  !insertmacro ${DO} "9.STY"
  !insertmacro ${DO} "SDL.dll"
  !insertmacro ${DO} "SDL_mixer.dll"
  !insertmacro ${DO} "README.txt"
  !insertmacro ${DO} "LICENSE.txt"
  !insertmacro ${DO} "CREDITS.txt"
  !insertmacro ${DO} "THIRD-PARTY.txt"
  !insertmacro ${DO} "SDL-COPYING.txt"
  !insertmacro ${DO} "SDL_mixer-COPYING.txt"
  !insertmacro ${DO} "MINGW-W64.txt"
!macroend
!macro INSTALL_FILE NAME
  File "${PROGRAM_FOLDER}\${NAME}"
!macroend
!macro REMOVE_FILE NAME
  Delete "$INSTDIR\${NAME}"
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "NEWCOMER needs a 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "NEWCOMER"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES INSTALL_FILE
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\NEWCOMER.lnk" "$INSTDIR\newcomer.exe" "" "$INSTDIR\newcomer.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "NEWCOMER"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "NEWCOMER"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\newcomer.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro PROGRAM_FILES REMOVE_FILE
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\NEWCOMER.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The remembered window of the user who uninstalls, and its folder when nothing else is in it.
  SetShellVarContext current
  Delete "$APPDATA\newcomer\settings.conf"
  RMDir "$APPDATA\newcomer"
SectionEnd
