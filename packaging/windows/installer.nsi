; The Windows installer of the order client. Made by scripts/windows/build.sh:
;   makensis -DVERSION=1.0.0.1 -DPROGRAM_DIR=<folder with the programs> -DOUTFILE=<setup.exe> installer.nsi
; Installs the programs with their DLLs and fonts into Program Files, a
; Start-menu entry and an uninstaller. /S installs silently.
; A 64-bit installer for the 64-bit programs (it also runs where only
; 64-bit Windows programs can).
Target amd64-unicode
SetCompressor /SOLID lzma

!include "x64.nsh"

Name "faxorders ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\faxorders"
InstallDirRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\faxorders" "InstallLocation"
; The machine settings live under HKEY_LOCAL_MACHINE: installing for all users.
RequestExecutionLevel admin
ShowInstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "faxorders"
VIAddVersionKey "FileDescription" "faxorders setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "faxorders"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\faxorders"

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${Else}
    MessageBox MB_ICONSTOP "64-bit Windows is needed."
    Abort
  ${EndIf}
FunctionEnd

Section "faxorders"
  SetOutPath "$INSTDIR"
  File /r "${PROGRAM_DIR}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\faxorders"
  CreateShortcut "$SMPROGRAMS\faxorders\팩스 주문 수신.lnk" "$INSTDIR\faxorders.exe"
  CreateShortcut "$SMPROGRAMS\faxorders\Uninstall.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "faxorders"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "faxorders"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\faxorders.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; The registered numbers (HKLM\SOFTWARE\KARNOVA) and the exported workbooks
; (c:\faxprint) are the user's: the uninstaller leaves them.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\faxorders\팩스 주문 수신.lnk"
  Delete "$SMPROGRAMS\faxorders\Uninstall.lnk"
  RMDir "$SMPROGRAMS\faxorders"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
