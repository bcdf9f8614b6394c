; Lexarbor's installer: for the current user only, no administrator rights,
; into a folder that user can write (the program writes each movie it loads
; into its own folder for a moment).
; makensis -DSOURCE=<portable folder> -DUNINSTALL_LIST=<nsh> -DOUTFILE=<exe> -DICON=<ico>
; 64-bit like the program it installs.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Lexarbor"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Lexarbor"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lexarbor"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Lexarbor.lnk" "$INSTDIR\lexarbor.exe"
  ; The user's own list of programs, so Windows offers the uninstaller.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Lexarbor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lexarbor.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !include "${UNINSTALL_LIST}"
  ; A movie left behind when a load could not remove it.
  Delete "$INSTDIR\book3a*.swf"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Lexarbor.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
