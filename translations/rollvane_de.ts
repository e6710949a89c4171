<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>rollvane::AboutWindow</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>About Rollvane</source>
        <translation>Über Rollvane</translation>
    </message>
    <message>
        <source>Rollvane, version </source>
        <translation>Rollvane, Version </translation>
    </message>
    <message>
        <source>A short strip of film beside the name</source>
        <translation>Ein kurzer Filmstreifen neben dem Namen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>rollvane::AreaNavigator</name>
    <message>
        <source>Script Area %1</source>
        <translation>Textfeld %1</translation>
    </message>
</context>
<context>
    <name>rollvane::CommandLine</name>
    <message>
        <source>--check needs one SCRIPT</source>
        <translation>--check braucht genau ein SCRIPT</translation>
    </message>
    <message>
        <source>Rollvane writes and plays film-style credits rolls.</source>
        <translation>Rollvane schreibt und spielt Abspanne im Stil des Kinos.</translation>
    </message>
    <message>
        <source>Convert script IN to OUT without opening a window. A .json side is JSON, any other a script file. IN - reads standard input (JSON when it starts with {), OUT - writes the script file to standard output.</source>
        <translation>Wandelt das Skript IN in OUT um, ohne ein Fenster zu öffnen. Eine Seite auf .json ist JSON, jede andere eine Skriptdatei. IN - liest die Standardeingabe (JSON, wenn sie mit { beginnt), OUT - schreibt die Skriptdatei auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>Present SCRIPT (a script file or its JSON) full screen (Escape ends it and the program).</source>
        <translation>Führt SCRIPT (eine Skriptdatei oder ihr JSON) im Vollbild vor (Escape beendet die Vorführung und das Programm).</translation>
    </message>
    <message>
        <source>With --present: the screen to fill, 1 for the first (by default one the editor would not be on).</source>
        <translation>Mit --present: der Bildschirm, der gefüllt wird, 1 für den ersten (sonst einer, auf dem der Editor nicht liegt).</translation>
    </message>
    <message>
        <source>Export SCRIPT OUT without a display: .mp4, .mov, .webm, .gif, or a folder or %04d name for PNG images. Frames up to 8192x8192 (.mp4: 8192x4352, the most H.264 holds).</source>
        <translation>Exportiert SCRIPT nach OUT ohne Bildschirm: .mp4, .mov, .webm, .gif oder ein Ordner oder ein Name mit %04d für PNG-Einzelbilder. Bilder bis 8192x8192 (.mp4: 8192x4352, das Größte, was H.264 fasst).</translation>
    </message>
    <message>
        <source>Check SCRIPT for delivery without a display: lines cut off, text too small, too fast or too dark, ink outside the title-safe area, letters no font draws, for the frames --export would make with the same options. Exits 0 when clean, 3 with warnings, 1 on an error.</source>
        <translation>Prüft SCRIPT vor der Abgabe ohne Bildschirm: abgeschnittene Zeilen, zu kleine, zu schnelle oder zu dunkle Schrift, Schrift außerhalb des titelsicheren Bereichs, Zeichen, die keine Schrift darstellt, für die Bilder, die --export mit denselben Optionen machen würde. Endet mit 0, wenn alles stimmt, mit 3 bei Warnungen, mit 1 bei einem Fehler.</translation>
    </message>
    <message>
        <source>Script file to open (with --convert: IN OUT; with --export: SCRIPT OUT; with --check: SCRIPT).</source>
        <translation>Zu öffnende Skriptdatei (mit --convert: IN OUT; mit --export: SCRIPT OUT; mit --check: SCRIPT).</translation>
    </message>
    <message>
        <source>--convert, --export, --check and --present go one at a time</source>
        <translation>--convert, --export, --check und --present gehen nur einzeln</translation>
    </message>
    <message>
        <source>--screen goes with --present</source>
        <translation>--screen gehört zu --present</translation>
    </message>
    <message>
        <source>--hold goes with --present, --export or --check</source>
        <translation>--hold gehört zu --present, --export oder --check</translation>
    </message>
    <message>
        <source>--%1 goes with --export or --check</source>
        <translation>--%1 gehört zu --export oder --check</translation>
    </message>
    <message>
        <source>--present takes one SCRIPT and nothing else</source>
        <translation>--present nimmt genau ein SCRIPT und sonst nichts</translation>
    </message>
    <message>
        <source>--hold takes no SECONDS with --present</source>
        <translation>--hold nimmt mit --present keine SECONDS</translation>
    </message>
    <message>
        <source>--screen needs a screen number, 1 for the first</source>
        <translation>--screen braucht eine Bildschirmnummer, 1 für den ersten</translation>
    </message>
    <message>
        <source>--convert needs IN and OUT</source>
        <translation>--convert braucht IN und OUT</translation>
    </message>
    <message>
        <source>--export needs SCRIPT and OUT</source>
        <translation>--export braucht SCRIPT und OUT</translation>
    </message>
    <message>
        <source>only one FILE can be opened</source>
        <translation>es lässt sich nur eine FILE öffnen</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>stopped by %1; nothing was written</source>
        <translation>durch %1 abgebrochen; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so there is no Wayland display</source>
        <translation>XDG_RUNTIME_DIR ist nicht gesetzt, also gibt es keine Wayland-Anzeige</translation>
    </message>
    <message>
        <source>DISPLAY is not set, and the windows need an X11 or Wayland display</source>
        <translation>DISPLAY ist nicht gesetzt, und die Fenster brauchen eine X11- oder Wayland-Anzeige</translation>
    </message>
    <message>
        <source>the argument is not valid UTF-8</source>
        <translation>das Argument ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8</source>
        <translation>der Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the current folder&apos;s name is not valid UTF-8, so %1 cannot be found from it exactly; give its full name</source>
        <translation>der Name des aktuellen Ordners ist kein gültiges UTF-8, daher lässt sich %1 von dort aus nicht genau finden; geben Sie den vollständigen Namen an</translation>
    </message>
    <message>
        <source>no display</source>
        <translation>keine Anzeige</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Optionen der Befehlszeile.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt die Hilfe einschließlich der Optionen von Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt die Version.</translation>
    </message>
</context>
<context>
    <name>rollvane::DeliveryCheck</name>
    <message>
        <source>Cut off: %1 of %2 lines never shown whole (the slot cuts them), the first &quot;%3&quot;</source>
        <translation>Abgeschnitten: %1 von %2 Zeilen nie ganz zu sehen (das Feld schneidet sie ab), die erste „%3“</translation>
    </message>
    <message>
        <source>Too small: capitals %1 px high, under %2 px for a frame %3 high</source>
        <translation>Zu klein: Versalien %1 px hoch, unter %2 px bei einem Bild von %3 Höhe</translation>
    </message>
    <message>
        <source>Too fast: a line stands wholly inside the title-safe area for %1 s, under %2 s</source>
        <translation>Zu schnell: eine Zeile steht %1 s ganz im titelsicheren Bereich, unter %2 s</translation>
    </message>
    <message>
        <source>Outside the safe area: ink from %1 to %2 px across, the title-safe area is %3 to %4 px</source>
        <translation>Außerhalb des sicheren Bereichs: Schrift von %1 bis %2 px in der Breite, der titelsichere Bereich reicht von %3 bis %4 px</translation>
    </message>
    <message>
        <source>Hard to read: contrast %1:1 against black, under %2:1</source>
        <translation>Schwer lesbar: Kontrast %1:1 gegen Schwarz, unter %2:1</translation>
    </message>
    <message>
        <source>Flickers on interlaced screens: underline %1 px thick, under %2 px</source>
        <translation>Flimmert auf Zeilensprung-Bildschirmen: Unterstreichung %1 px dick, unter %2 px</translation>
    </message>
    <message>
        <source>Flickers on interlaced screens: strikethrough %1 px thick, under %2 px</source>
        <translation>Flimmert auf Zeilensprung-Bildschirmen: Durchstreichung %1 px dick, unter %2 px</translation>
    </message>
    <message>
        <source>No font: no installed font draws %1</source>
        <translation>Keine Schrift: keine installierte Schrift stellt %1 dar</translation>
    </message>
    <message>
        <source>the frame must be at least 2x2 pixels</source>
        <translation>das Bild muss mindestens 2x2 Pixel groß sein</translation>
    </message>
    <message>
        <source>the script names no sound file to fit the roll to</source>
        <translation>das Skript nennt keine Tondatei, an die der Abspann angepasst werden könnte</translation>
    </message>
    <message>
        <source>area %1: </source>
        <translation>Feld %1: </translation>
    </message>
    <message>
        <source>no text</source>
        <translation>kein Text</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source> (%1 shown)</source>
        <translation> (%1 zu sehen)</translation>
    </message>
    <message>
        <source>, capitals %1 px (at least %2)</source>
        <translation>, Versalien %1 px (mindestens %2)</translation>
    </message>
    <message>
        <source>, %1 s in the title-safe area (at least %2)</source>
        <translation>, %1 s im titelsicheren Bereich (mindestens %2)</translation>
    </message>
    <message>
        <source>, ink %1 to %2 px across</source>
        <translation>, Schrift von %1 bis %2 px in der Breite</translation>
    </message>
    <message>
        <source>, lines %1 px thick (at least %2)</source>
        <translation>, Linien %1 px dick (mindestens %2)</translation>
    </message>
    <message>
        <source>, contrast %1:1 on black</source>
        <translation>, Kontrast %1:1 auf Schwarz</translation>
    </message>
    <message>
        <source> (transparent: over footage it depends on the footage)</source>
        <translation> (transparent: über Filmmaterial hängt er vom Material ab)</translation>
    </message>
    <message>
        <source>  area %1: %2</source>
        <translation>  Feld %1: %2</translation>
    </message>
    <message>
        <source>no warnings</source>
        <translation>keine Warnungen</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 Warnung</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportCheck</name>
    <message>
        <source>area %1 has the character &quot;%2&quot; (U+%3), which no installed font can draw; install a font that has it</source>
        <translation>Feld %1 enthält das Zeichen „%2“ (U+%3), das keine installierte Schrift darstellen kann; installieren Sie eine Schrift, die es hat</translation>
    </message>
    <message>
        <source>H.264 frames hold at most %1 blocks of 16x16 pixels (8192x4352); %2x%3 holds %4: use a smaller size, or .mov or .webm</source>
        <translation>H.264-Bilder fassen höchstens %1 Blöcke von 16x16 Pixeln (8192x4352); %2x%3 hat %4: nehmen Sie eine kleinere Größe oder .mov oder .webm</translation>
    </message>
    <message>
        <source>a %1x%2 %3 export needs about %4 of memory, and this process may have %5: use a smaller size</source>
        <translation>ein Export von %3 in %1x%2 braucht etwa %4 Speicher, und dieser Prozess darf %5 haben: nehmen Sie eine kleinere Größe</translation>
    </message>
    <message>
        <source>the script</source>
        <translation>das Skript</translation>
    </message>
    <message>
        <source>the script&apos;s sound file</source>
        <translation>die Tondatei des Skripts</translation>
    </message>
    <message>
        <source>the script names no sound file to fit the roll to</source>
        <translation>das Skript nennt keine Tondatei, an die der Abspann angepasst werden könnte</translation>
    </message>
    <message>
        <source>%1 carries no more than %2 of the sound&apos;s %3 channels: it is mixed down to stereo</source>
        <translation>%1 trägt höchstens %2 der %3 Kanäle des Tons: er wird auf Stereo heruntergemischt</translation>
    </message>
    <message>
        <source>%1 carries no sound: the sound is left out</source>
        <translation>%1 trägt keinen Ton: der Ton wird weggelassen</translation>
    </message>
    <message>
        <source>the running time is the sound file&apos;s; the sound is left out (--no-sound)</source>
        <translation>die Laufzeit ist die der Tondatei; der Ton wird weggelassen (--no-sound)</translation>
    </message>
    <message>
        <source>the script&apos;s sound is switched off: the running time is the sound file&apos;s, the sound is left out</source>
        <translation>der Ton des Skripts ist ausgeschaltet: die Laufzeit ist die der Tondatei, der Ton wird weggelassen</translation>
    </message>
    <message>
        <source>the alpha plane is coded in a pass of its own before the picture: every frame is made twice, and the progress counts both passes</source>
        <translation>die Alphaebene wird vor dem Bild in einem eigenen Durchgang codiert: jedes Bild wird zweimal erzeugt, und der Fortschritt zählt beide Durchgänge</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportDialog</name>
    <message>
        <source>MP4, H.264 (.mp4)</source>
        <translation>MP4, H.264 (.mp4)</translation>
    </message>
    <message>
        <source>QuickTime, ProRes 4444 with alpha (.mov)</source>
        <translation>QuickTime, ProRes 4444 mit Alpha (.mov)</translation>
    </message>
    <message>
        <source>WebM, VP9 with alpha (.webm)</source>
        <translation>WebM, VP9 mit Alpha (.webm)</translation>
    </message>
    <message>
        <source>Animated GIF (.gif)</source>
        <translation>Animiertes GIF (.gif)</translation>
    </message>
    <message>
        <source>PNG images in a folder</source>
        <translation>PNG-Bilder in einem Ordner</translation>
    </message>
    <message>
        <source>Export Video</source>
        <translation>Video exportieren</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Frames per &amp;second:</source>
        <translation>Bilder pro &amp;Sekunde:</translation>
    </message>
    <message>
        <source>The player&apos;s speed</source>
        <translation>Tempo des Players</translation>
    </message>
    <message>
        <source>A running time of</source>
        <translation>Eine Laufzeit von</translation>
    </message>
    <message>
        <source>The length of the music</source>
        <translation>Die Länge der Musik</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Motion:</source>
        <translation>Bewegung:</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Hintergrund:</translation>
    </message>
    <message>
        <source>Include the script&apos;s sound</source>
        <translation>Ton des Skripts mitnehmen</translation>
    </message>
    <message>
        <source>&amp;Hold the last area for</source>
        <translation>Letztes Feld &amp;stehen lassen für</translation>
    </message>
    <message>
        <source>what the running time leaves</source>
        <translation>den Rest der Laufzeit</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>No fade</source>
        <translation>Ohne Abblende</translation>
    </message>
    <message>
        <source>&amp;Fade out over:</source>
        <translation>A&amp;bblenden über:</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>Delivery check:</source>
        <translation>Abnahmeprüfung:</translation>
    </message>
    <message>
        <source>Folders (*)</source>
        <translation>Ordner (*)</translation>
    </message>
    <message>
        <source>Exporting the roll…</source>
        <translation>Der Abspann wird exportiert…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exporting the roll…
%1 of %2 frames, %3 s left</source>
        <translation>Der Abspann wird exportiert…
%1 von %2 Bildern, noch %3 s</translation>
    </message>
    <message>
        <source>%1: the name is not valid UTF-8.</source>
        <translation>%1: der Name ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>the export module cannot be loaded</source>
        <translation>das Exportmodul lässt sich nicht laden</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportOptions</name>
    <message>
        <source>--duration and --fit-sound cannot both be given</source>
        <translation>--duration und --fit-sound lassen sich nicht zusammen angeben</translation>
    </message>
    <message>
        <source>--hold without SECONDS needs --duration or --fit-sound to fill</source>
        <translation>--hold ohne SECONDS braucht --duration oder --fit-sound, um die Zeit zu füllen</translation>
    </message>
    <message>
        <source>--hold: </source>
        <translation>--hold: </translation>
    </message>
    <message>
        <source>--fade-out: </source>
        <translation>--fade-out: </translation>
    </message>
    <message>
        <source>--interlaced takes tff (top field first) or bff, not &quot;%1&quot;</source>
        <translation>--interlaced nimmt tff (oberes Halbbild zuerst) oder bff, nicht „%1“</translation>
    </message>
    <message>
        <source>With --export or --check: the frame size (1920x1080).</source>
        <translation>Mit --export oder --check: die Bildgröße (1920x1080).</translation>
    </message>
    <message>
        <source>With --export or --check: frames per second (30; a GIF 25).</source>
        <translation>Mit --export oder --check: Bilder pro Sekunde (30; ein GIF 25).</translation>
    </message>
    <message>
        <source>With --export or --check: the running time, met exactly.</source>
        <translation>Mit --export oder --check: die Laufzeit, genau eingehalten.</translation>
    </message>
    <message>
        <source>With --export or --check: the running time of the script&apos;s sound file.</source>
        <translation>Mit --export oder --check: die Laufzeit der Tondatei des Skripts.</translation>
    </message>
    <message>
        <source>With --export or --check: hold the last area centred for SECONDS, or alone for what the running time leaves. With --present (alone): the last area stops centred and holds until Escape (End goes to it).</source>
        <translation>Mit --export oder --check: das letzte Feld SECONDS lang mittig stehen lassen, oder allein für das, was die Laufzeit übrig lässt. Mit --present (allein): das letzte Feld hält mittig an und steht bis Escape (Ende springt dorthin).</translation>
    </message>
    <message>
        <source>With --export or --check: fade picture and sound out over SECONDS at the end.</source>
        <translation>Mit --export oder --check: Bild und Ton am Ende über SECONDS ausblenden.</translation>
    </message>
    <message>
        <source>With --export or --check: black or transparent.</source>
        <translation>Mit --export oder --check: schwarz oder transparent.</translation>
    </message>
    <message>
        <source>With --export: leave the sound out.</source>
        <translation>Mit --export: den Ton weglassen.</translation>
    </message>
    <message>
        <source>With --export or --check: interlaced frames, top or bottom field first (.mov and .mp4 at 25, 29.97 or 30 fps).</source>
        <translation>Mit --export oder --check: Bilder im Zeilensprung, oberes oder unteres Halbbild zuerst (.mov und .mp4 bei 25, 29,97 oder 30 fps).</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportPlan</name>
    <message>
        <source>the script&apos;s scroll interval is %1 ms, which does not move the roll (give a duration instead)</source>
        <translation>das Rollintervall des Skripts ist %1 ms, damit bewegt sich der Abspann nicht (geben Sie stattdessen eine Laufzeit an)</translation>
    </message>
    <message>
        <source>a hold without seconds needs a running time to fill</source>
        <translation>ein Stehenlassen ohne Sekunden braucht eine Laufzeit, die es füllt</translation>
    </message>
    <message>
        <source>the running time must be above 0 seconds</source>
        <translation>die Laufzeit muss über 0 Sekunden liegen</translation>
    </message>
    <message>
        <source>%1 s is too long a running time</source>
        <translation>%1 s ist eine zu lange Laufzeit</translation>
    </message>
    <message>
        <source>%1 s is too short: the roll needs at least two frames</source>
        <translation>%1 s ist zu kurz: der Abspann braucht mindestens zwei Bilder</translation>
    </message>
    <message>
        <source>%1 s is too short to hold the last area for %2 s: the shortest running time is %3 s</source>
        <translation>%1 s ist zu kurz, um das letzte Feld %2 s stehen zu lassen: die kürzeste Laufzeit ist %3 s</translation>
    </message>
    <message>
        <source>%1 s is too short for the roll to reach its last area at %2 px per frame: the shortest running time is %3 s</source>
        <translation>%1 s ist zu kurz, als dass der Abspann bei %2 px pro Bild sein letztes Feld erreicht: die kürzeste Laufzeit ist %3 s</translation>
    </message>
    <message>
        <source>only .mov and .mp4 are made interlaced</source>
        <translation>nur .mov und .mp4 werden im Zeilensprung erzeugt</translation>
    </message>
    <message>
        <source>interlaced frames are made at 25, 29.97 or 30 frames per second, not %1</source>
        <translation>Bilder im Zeilensprung gibt es mit 25, 29,97 oder 30 Bildern pro Sekunde, nicht mit %1</translation>
    </message>
    <message>
        <source>step %1 px per frame, %2 frames, %3 s at %4 fps</source>
        <translation>Schritt %1 px pro Bild, %2 Bilder, %3 s bei %4 fps</translation>
    </message>
    <message>
        <source>, interlaced, top field first, %1 px per field</source>
        <translation>, Zeilensprung, oberes Halbbild zuerst, %1 px pro Halbbild</translation>
    </message>
    <message>
        <source>, interlaced, bottom field first, %1 px per field</source>
        <translation>, Zeilensprung, unteres Halbbild zuerst, %1 px pro Halbbild</translation>
    </message>
    <message>
        <source>; the areas %1 px further apart</source>
        <translation>; die Felder %1 px weiter auseinander</translation>
    </message>
    <message>
        <source>; the areas %1 px closer together</source>
        <translation>; die Felder %1 px enger zusammen</translation>
    </message>
    <message>
        <source>; %1 px of empty background before the first area</source>
        <translation>; %1 px leerer Hintergrund vor dem ersten Feld</translation>
    </message>
    <message>
        <source>; the last area held from frame %1 for %2 frames (%3 s)</source>
        <translation>; das letzte Feld steht ab Bild %1 für %2 Bilder (%3 s)</translation>
    </message>
    <message>
        <source>; fading out over the last %1 frames</source>
        <translation>; Ausblende über die letzten %1 Bilder</translation>
    </message>
    <message>
        <source>; the last %1 frames are blank</source>
        <translation>; die letzten %1 Bilder sind leer</translation>
    </message>
    <message>
        <source>an interlaced .%1 needs a height divisible by %2, not %3</source>
        <translation>ein .%1 im Zeilensprung braucht eine durch %2 teilbare Höhe, nicht %3</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportSettings</name>
    <message>
        <source>the size &quot;%1&quot; is not WIDTHxHEIGHT</source>
        <translation>die Größe „%1“ hat nicht die Form BREITExHÖHE</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>the frame rate &quot;%1&quot; is not one of 23.976, 24, 25, 29.97, 30, 50, 59.94, 60, a whole number from 1 to %2 or N/M (such as 30000/1001)</source>
        <translation>die Bildrate „%1“ ist keine von 23.976, 24, 25, 29.97, 30, 50, 59.94, 60, keine ganze Zahl von 1 bis %2 und kein N/M (etwa 30000/1001)</translation>
    </message>
    <message>
        <source>the duration &quot;%1&quot; is not a number of seconds</source>
        <translation>die Dauer „%1“ ist keine Zahl von Sekunden</translation>
    </message>
    <message>
        <source>the duration &quot;%1&quot; is not above 0 seconds</source>
        <translation>die Dauer „%1“ liegt nicht über 0 Sekunden</translation>
    </message>
    <message>
        <source>the duration &quot;%1&quot; is longer than %2 seconds (24 hours), the longest an export runs</source>
        <translation>die Dauer „%1“ ist länger als %2 Sekunden (24 Stunden), das Längste, was ein Export dauert</translation>
    </message>
    <message>
        <source>the background &quot;%1&quot; is neither black nor transparent</source>
        <translation>der Hintergrund „%1“ ist weder black noch transparent</translation>
    </message>
    <message>
        <source>the name holds two frame numbers (%d); an image sequence has one</source>
        <translation>der Name enthält zwei Bildnummern (%d); eine Bildfolge hat eine</translation>
    </message>
    <message>
        <source>the frame number %</source>
        <translation>die Bildnummer %</translation>
    </message>
    <message>
        <source>d is wider than 9 digits; use a width from 1 to 9, such as %04d</source>
        <translation>d ist breiter als 9 Stellen; nehmen Sie eine Breite von 1 bis 9, etwa %04d</translation>
    </message>
    <message>
        <source>the name holds a % that is not the frame number; write %% for a %</source>
        <translation>der Name enthält ein %, das keine Bildnummer ist; schreiben Sie %% für ein %</translation>
    </message>
    <message>
        <source>no output was named</source>
        <translation>es wurde keine Ausgabe genannt</translation>
    </message>
    <message>
        <source>the images are written as PNG: name them .%1, not &quot;.%2&quot;</source>
        <translation>die Bilder werden als PNG geschrieben: nennen Sie sie .%1, nicht „.%2“</translation>
    </message>
    <message>
        <source>the extension &quot;.%1&quot; is not one of %2 (or a folder for PNG images)</source>
        <translation>die Endung „.%1“ ist keine von %2 (oder ein Ordner für PNG-Bilder)</translation>
    </message>
    <message>
        <source>%1 needs an even width and height, not %2x%3</source>
        <translation>%1 braucht eine gerade Breite und Höhe, nicht %2x%3</translation>
    </message>
    <message>
        <source>%1 cannot be transparent (use .mov, .webm or PNG images)</source>
        <translation>%1 kann nicht transparent sein (nehmen Sie .mov, .webm oder PNG-Bilder)</translation>
    </message>
    <message>
        <source>the frame rate must be above 0</source>
        <translation>die Bildrate muss über 0 liegen</translation>
    </message>
    <message>
        <source>a GIF&apos;s frame times are whole hundredths of a second, at least two: use a rate of %1 fps, not %2</source>
        <translation>die Bildzeiten eines GIF sind ganze Hundertstelsekunden, mindestens zwei: nehmen Sie eine Rate von %1 fps, nicht %2</translation>
    </message>
    <message>
        <source>the duration must be above 0 seconds</source>
        <translation>die Dauer muss über 0 Sekunden liegen</translation>
    </message>
    <message>
        <source>the size %1x%2 is outside %3x%3 to %4x%4</source>
        <translation>die Größe %1x%2 liegt außerhalb von %3x%3 bis %4x%4</translation>
    </message>
</context>
<context>
    <name>rollvane::Exporter</name>
    <message>
        <source>out of memory making frame %1</source>
        <translation>kein Speicher mehr beim Erzeugen von Bild %1</translation>
    </message>
</context>
<context>
    <name>rollvane::FontSetupDialog</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Font Set-Up</source>
        <translation>Schrift einrichten</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Eigene...</translation>
    </message>
    <message>
        <source>&amp;Colour:</source>
        <translation>Fa&amp;rbe:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Custom Colour</source>
        <translation>Eigene Farbe</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpLayout</name>
    <message>
        <source>Concept</source>
        <translation>Konzept</translation>
    </message>
    <message>
        <source> Help  (Concept)</source>
        <translation> Hilfe  (Konzept)</translation>
    </message>
    <message>
        <source>Set-Up</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>Help  (Set-Up)</source>
        <translation>Hilfe  (Einrichten)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Help  (Settings)</source>
        <translation>Hilfe  (Optionen)</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Help  (Playing)</source>
        <translation>Hilfe  (Abspielen)</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Einführung</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpStartWindow</name>
    <message>
        <source>Rollvane Help</source>
        <translation>Rollvane-Hilfe</translation>
    </message>
    <message>
        <source>Exit Help</source>
        <translation>Hilfe beenden</translation>
    </message>
    <message>
        <source>Click on any of the following help topics for further information.</source>
        <translation>Klicken Sie auf eines der folgenden Hilfethemen, um mehr zu erfahren.</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpTexts</name>
    <message>
        <source>Rollvane recreates the opening or closing credits of a film on your screen. It rolls text credits only, without animated graphics, but each part of the roll can use any of the fonts installed on your system, in any size, style and colour you like. Where a sound card is present, the roll can be accompanied by music or speech from a WAV file of your choice. Write your credits in the Set-Up window, choose the speed, background and sound in the Settings window, and press Play to watch them roll.</source>
        <translation>Rollvane bringt den Vor- oder Abspann eines Films auf Ihren Bildschirm. Es rollt nur Text, ohne bewegte Grafik, doch jeder Teil des Abspanns kann jede auf Ihrem System installierte Schrift verwenden, in jeder Größe, jedem Stil und jeder Farbe. Ist eine Soundkarte vorhanden, kann Musik oder Sprache aus einer WAV-Datei Ihrer Wahl den Abspann begleiten. Schreiben Sie Ihren Abspann im Fenster Einrichten, wählen Sie Tempo, Hintergrund und Ton im Fenster Optionen, und drücken Sie Abspielen, um ihn laufen zu sehen.</translation>
    </message>
    <message>
        <source>Each script area is assigned a specific place as it is scrolled. A script has up to fifteen areas, and they always follow one another in order: area 1 comes first, then area 2, and so on down to area 15. You may use any area or leave it empty; an empty area simply rolls by as a gap. The boundaries between the areas cannot be seen during playback, which scrolls from area 1 through to the last area in use. Each area has one font, size, style and colour of its own, so a title, a list of names and a closing line can each look different.</source>
        <translation>Jedes Textfeld des Skripts hat beim Rollen seinen festen Platz. Ein Skript hat bis zu fünfzehn Felder, und sie folgen immer der Reihe nach aufeinander: zuerst Feld 1, dann Feld 2 und so weiter bis Feld 15. Sie können jedes Feld benutzen oder leer lassen; ein leeres Feld rollt einfach als Lücke vorbei. Die Grenzen zwischen den Feldern sind beim Abspielen nicht zu sehen; der Abspann rollt von Feld 1 bis zum letzten benutzten Feld. Jedes Feld hat eine eigene Schrift, Größe, einen eigenen Stil und eine eigene Farbe, so dass ein Titel, eine Namensliste und eine Schlusszeile jeweils anders aussehen können.</translation>
    </message>
    <message>
        <source>During playback the player&apos;s viewing window shows about two areas at a time. The areas rise from the bottom of the viewing window, and each area vanishes as it reaches the top edge of the viewing window, just like the credits at the end of a film. The picture beside this text shows the fifteen areas as they lie one below the other in the roll.</source>
        <translation>Beim Abspielen zeigt das Sichtfenster des Players etwa zwei Felder zugleich. Die Felder steigen vom unteren Rand des Sichtfensters auf, und jedes verschwindet, sobald es den oberen Rand erreicht, genau wie der Abspann am Ende eines Films. Das Bild neben diesem Text zeigt die fünfzehn Felder, wie sie im Abspann untereinander liegen.</translation>
    </message>
    <message>
        <source>The Set-Up display is where you create your script. It is the hub from which every other window is opened. The heading at the top tells you which area, from 1 to 15, you are editing, and the text of that area is typed into the text box below it. The three alignment buttons set the area&apos;s text to the left, the centre or the right; the alignment is used when the script is played. The Fonts button opens the font dialog, in which you choose the font, size, style and colour of the current area; the text box shows your choice at once. The VCR buttons under the alignment buttons move to the first area, the previous area, the next area and the last area in use. The text of an area is stored in the script when you leave it with one of the two centre buttons, Previous or Next.</source>
        <translation>Im Fenster Einrichten entsteht Ihr Skript. Von hier aus wird jedes andere Fenster geöffnet. Der Titel oben sagt Ihnen, welches Feld von 1 bis 15 Sie bearbeiten, und der Text dieses Felds wird in das Textfeld darunter geschrieben. Die drei Ausrichtungstasten richten den Text des Felds links, mittig oder rechts aus; die Ausrichtung gilt beim Abspielen des Skripts. Die Taste Schrift öffnet den Schriftdialog, in dem Sie Schriftart, Größe, Stil und Farbe des aktuellen Felds wählen; das Textfeld zeigt Ihre Wahl sofort. Die Videorekorder-Tasten unter den Ausrichtungstasten springen zum ersten Feld, zum vorigen Feld, zum nächsten Feld und zum letzten benutzten Feld. Der Text eines Felds wird im Skript gespeichert, wenn Sie es mit einer der beiden mittleren Tasten verlassen, Voriges oder Nächstes.</translation>
    </message>
    <message>
        <source>The Current File display shows the folder and name of the script you are working on; it says &quot;New&quot; until you use Save or Load. New clears the whole script and starts again without saving. Play opens the player with your script ready on its stage; the roll starts when you press the player&apos;s own Play button. Save writes the script, with its settings, to a script file, and Load reads a saved script back in.</source>
        <translation>Die Anzeige Aktuelle Datei zeigt Ordner und Namen des Skripts, an dem Sie arbeiten; bis Sie Speichern oder Laden benutzen, steht dort „Neu“. Neu leert das ganze Skript und beginnt von vorn, ohne zu speichern. Abspielen öffnet den Player mit Ihrem Skript bereit auf seiner Bühne; der Abspann beginnt, wenn Sie die Taste Abspielen des Players drücken. Speichern schreibt das Skript mit seinen Optionen in eine Skriptdatei, und Laden liest ein gespeichertes Skript wieder ein.</translation>
    </message>
    <message>
        <source>Settings opens the Settings window, in which you choose the scroll speed, a black background and a WAV sound for the playback. Help opens this help, About tells you which version of Rollvane you have, and Exit ends the program at once, without saving.</source>
        <translation>Optionen öffnet das Fenster Optionen, in dem Sie Rollgeschwindigkeit, einen schwarzen Hintergrund und einen WAV-Ton für das Abspielen wählen. Hilfe öffnet diese Hilfe, Info sagt Ihnen, welche Version von Rollvane Sie haben, und Beenden beendet das Programm sofort, ohne zu speichern.</translation>
    </message>
    <message>
        <source>Export Video (Ctrl+E, or a right-click on the window&apos;s background) turns the roll into a film for an editing program, a stream or the web: an MP4 file, a QuickTime ProRes or WebM file whose background can be transparent for laying the credits over footage, an animated GIF, or a folder of PNG pictures. Choose the size and the frame rate, and how the roll moves: at the player&apos;s speed, fitted to a running time, or ending with the script&apos;s WAV sound. Before you start, the dialog tells you how far the roll moves in each frame and how long the film runs; the roll moves the same whole number of pixels in every frame, so it glides without shimmer or judder. A letter that no installed font can draw is named before anything is made. Cancel stops the export and leaves no file behind.</source>
        <translation>Video exportieren (Strg+E oder ein Rechtsklick auf den Fensterhintergrund) macht aus dem Abspann einen Film für ein Schnittprogramm, einen Stream oder das Web: eine MP4-Datei, eine QuickTime-ProRes- oder WebM-Datei, deren Hintergrund transparent sein kann, um den Abspann über Filmmaterial zu legen, ein animiertes GIF oder einen Ordner mit PNG-Bildern. Wählen Sie Größe und Bildrate und wie sich der Abspann bewegt: im Tempo des Players, auf eine Laufzeit eingepasst oder so, dass er mit dem WAV-Ton des Skripts endet. Vor dem Start sagt Ihnen der Dialog, wie weit der Abspann in jedem Bild rückt und wie lange der Film läuft; der Abspann rückt in jedem Bild um dieselbe ganze Zahl von Pixeln, so dass er ohne Flimmern oder Ruckeln gleitet. Ein Buchstabe, den keine installierte Schrift zeichnen kann, wird genannt, bevor etwas entsteht. Abbrechen beendet den Export und hinterlässt keine Datei.</translation>
    </message>
    <message>
        <source>The Settings window is where you may select attributes for your current script. They are saved with the script, so each script keeps its own speed, background and sound. The window has three sections: the scroll speed at the top left, the screen background at the top right, and the sound set-up below them.</source>
        <translation>Im Fenster Optionen wählen Sie Eigenschaften für Ihr aktuelles Skript. Sie werden mit dem Skript gespeichert, so dass jedes Skript sein eigenes Tempo, seinen eigenen Hintergrund und seinen eigenen Ton behält. Das Fenster hat drei Bereiche: die Rollgeschwindigkeit oben links, den Bildschirmhintergrund oben rechts und darunter das Einrichten des Tons.</translation>
    </message>
    <message>
        <source>The speed runs from -10 to +10, and 0 is the normal speed. Move the scroll bar up to roll faster and down to roll slower; the arrows change the speed by one step, and a click in the bar changes it by four. The number shows the speed chosen. At 0 the roll moves up one small step every tenth of a second, gliding smoothly from one step to the next. Each step up shortens that wait, so +5 rolls twice as fast as 0 and +10 twenty times as fast; each step down lengthens it, so -10 rolls at half the normal speed.</source>
        <translation>Das Tempo reicht von -10 bis +10, und 0 ist das normale Tempo. Schieben Sie die Bildlaufleiste nach oben, um schneller zu rollen, und nach unten, um langsamer zu rollen; die Pfeile ändern das Tempo um eine Stufe, ein Klick in die Leiste um vier. Die Zahl zeigt das gewählte Tempo. Bei 0 rückt der Abspann jede Zehntelsekunde um einen kleinen Schritt nach oben und gleitet dabei weich von Schritt zu Schritt. Jede Stufe nach oben verkürzt diese Wartezeit, so dass +5 doppelt so schnell rollt wie 0 und +10 zwanzigmal so schnell; jede Stufe nach unten verlängert sie, so dass -10 mit halbem Normaltempo rollt.</translation>
    </message>
    <message>
        <source>Blacken puts a black screen behind the player while the script plays, hiding the desktop without closing anything on it. Normal leaves the background as it is.</source>
        <translation>Schwarz legt beim Abspielen des Skripts einen schwarzen Bildschirm hinter den Player und verdeckt den Desktop, ohne dort etwas zu schließen. Normal lässt den Hintergrund, wie er ist.</translation>
    </message>
    <message>
        <source>The Sounds button lets you pick any WAV file. Its folder and name then appear under &quot;Current Sound File:&quot;, and the choice is kept even if you press Cancel; cancelling the file dialog keeps the sound you had before. The sound plays with the roll only when &quot;Activate Sounds&quot; is checked and your computer has a sound device; without one, Rollvane tells you so when you press Accept, switches the sound off and forgets the sound file.</source>
        <translation>Mit der Taste Töne wählen Sie eine beliebige WAV-Datei. Ihr Ordner und Name erscheinen dann unter „Aktuelle Tondatei:“, und die Wahl bleibt auch dann erhalten, wenn Sie Abbrechen drücken; brechen Sie den Dateidialog ab, bleibt der bisherige Ton. Der Ton spielt nur dann mit dem Abspann, wenn „Ton einschalten“ angekreuzt ist und Ihr Computer ein Tongerät hat; ohne Tongerät sagt Rollvane Ihnen das, wenn Sie Anwenden drücken, schaltet den Ton aus und vergisst die Tondatei.</translation>
    </message>
    <message>
        <source>Accept applies the speed, background and sound switch and closes the window. A roll that is running, even behind the Set-Up window, takes up the new speed at once, and switching the sound off stops a sound that is playing; a sound switched on starts with the player&apos;s next Play or Pause, and the background changes at the next Play. Cancel closes the window and leaves them as they were.</source>
        <translation>Anwenden übernimmt Tempo, Hintergrund und Tonschalter an und schließt das Fenster. Ein laufender Abspann, auch hinter dem Fenster Einrichten, nimmt das neue Tempo sofort an, und das Ausschalten des Tons beendet einen spielenden Ton; ein eingeschalteter Ton beginnt mit dem nächsten Abspielen oder Pause des Players, und der Hintergrund ändert sich beim nächsten Abspielen. Abbrechen schließt das Fenster und lässt alles, wie es war.</translation>
    </message>
    <message>
        <source>When you have finished editing your script then you may want to play it back. Press Play in the Set-Up window: the player opens with your script, in all its fonts, sizes, colours and alignments, ready on its stage. You can move the player anywhere on the screen by dragging its blue curtain with the left mouse button. A double-click on the curtain takes you back to the Set-Up window while the roll and the sound carry on behind the scenes; the next Play shows the roll where it has got to. Pressing a character key (a letter, a digit, Space, Enter, Escape or Backspace) closes the player instead, and its sound with it; the next Play starts it afresh.</source>
        <translation>Wenn Sie Ihr Skript fertig bearbeitet haben, möchten Sie es vielleicht abspielen. Drücken Sie Abspielen im Fenster Einrichten: Der Player öffnet sich mit Ihrem Skript in all seinen Schriften, Größen, Farben und Ausrichtungen, bereit auf seiner Bühne. Sie können den Player an jede Stelle des Bildschirms verschieben, indem Sie seinen blauen Vorhang mit der linken Maustaste ziehen. Ein Doppelklick auf den Vorhang bringt Sie zurück zum Fenster Einrichten, während Abspann und Ton hinter den Kulissen weiterlaufen; das nächste Abspielen zeigt den Abspann dort, wo er angekommen ist. Das Drücken einer Zeichentaste (ein Buchstabe, eine Ziffer, Leertaste, Eingabe, Escape oder Rücktaste) schließt den Player dagegen und mit ihm seinen Ton; das nächste Abspielen beginnt von vorn.</translation>
    </message>
    <message>
        <source>Along the bottom of the player are seven VCR buttons. Play starts the roll. Stop halts it and takes it back to the start. Pause halts the roll where it is, and a second press of Pause sets it going again. Restart rolls again from the start, Goto End jumps ahead so that the last areas of your script roll up next, and Go Back 1 area and Go Forward 1 area move the roll by one area; these four also start a halted roll. The sound starts with Play and with Pause; Pause also holds the sound where it is, and it goes on from there with the roll. Stop, Restart and Goto End stop the sound; a stopped sound starts again from its beginning. The picture beside this text names each of the buttons.</source>
        <translation>Am unteren Rand des Players liegen sieben Videorekorder-Tasten. Abspielen startet den Abspann. Stopp hält ihn an und setzt ihn an den Anfang zurück. Pause hält den Abspann an, wo er ist, und ein zweiter Druck auf Pause setzt ihn wieder in Gang. Neustart rollt erneut von vorn, Zum Ende springt so weit vor, dass als Nächstes die letzten Felder Ihres Skripts hochrollen, und 1 Feld zurück und 1 Feld vor versetzen den Abspann um ein Feld; diese vier starten auch einen angehaltenen Abspann. Der Ton beginnt mit Abspielen und mit Pause; Pause hält auch den Ton an, wo er ist, und er läuft von dort mit dem Abspann weiter. Stopp, Neustart und Zum Ende beenden den Ton; ein beendeter Ton beginnt wieder von vorn. Das Bild neben diesem Text nennt jede der Tasten.</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpTopicWindow</name>
    <message>
        <source>Areas of a credits roll</source>
        <translation>Die Textfelder eines Abspanns</translation>
    </message>
    <message>
        <source>A column of numbered text areas rolling upward</source>
        <translation>Eine Säule nummerierter Textfelder, die nach oben rollen</translation>
    </message>
    <message>
        <source>The Set-Up window</source>
        <translation>Das Fenster Einrichten</translation>
    </message>
    <message>
        <source>The editor&apos;s window with its parts named</source>
        <translation>Das Fenster des Editors mit den Namen seiner Teile</translation>
    </message>
    <message>
        <source>The Settings window</source>
        <translation>Das Fenster Optionen</translation>
    </message>
    <message>
        <source>The settings window with its parts named</source>
        <translation>Das Fenster Optionen mit den Namen seiner Teile</translation>
    </message>
    <message>
        <source>The player</source>
        <translation>Der Player</translation>
    </message>
    <message>
        <source>The player&apos;s stage and its buttons, with their names</source>
        <translation>Die Bühne des Players und seine Tasten, mit ihren Namen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>rollvane::MediaWriter</name>
    <message>
        <source>the %1 encoder does not take %2=%3: %4</source>
        <translation>der Encoder %1 nimmt %2=%3 nicht an: %4</translation>
    </message>
    <message>
        <source>the file cannot be written: %1</source>
        <translation>die Datei lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>encoding failed at the end: %1</source>
        <translation>das Encodieren ist am Ende fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>out of memory for the encoder</source>
        <translation>kein Speicher mehr für den Encoder</translation>
    </message>
    <message>
        <source>cannot make the %1 container: %2</source>
        <translation>der Container %1 lässt sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>out of memory for the output</source>
        <translation>kein Speicher mehr für die Ausgabe</translation>
    </message>
    <message>
        <source>this FFmpeg has no %1 encoder</source>
        <translation>dieses FFmpeg hat keinen Encoder %1</translation>
    </message>
    <message>
        <source>out of memory for the video encoder</source>
        <translation>kein Speicher mehr für den Video-Encoder</translation>
    </message>
    <message>
        <source>the %1 encoder refuses %2x%3 at %4 fps: %5</source>
        <translation>der Encoder %1 lehnt %2x%3 bei %4 fps ab: %5</translation>
    </message>
    <message>
        <source>out of memory for the video stream</source>
        <translation>kein Speicher mehr für den Videostream</translation>
    </message>
    <message>
        <source>cannot describe the video stream: %1</source>
        <translation>der Videostream lässt sich nicht beschreiben: %1</translation>
    </message>
    <message>
        <source>out of memory for the sound encoder</source>
        <translation>kein Speicher mehr für den Audio-Encoder</translation>
    </message>
    <message>
        <source>the %1 encoder refuses the sound: %2</source>
        <translation>der Encoder %1 lehnt den Ton ab: %2</translation>
    </message>
    <message>
        <source>out of memory for the sound stream</source>
        <translation>kein Speicher mehr für den Audiostream</translation>
    </message>
    <message>
        <source>cannot describe the sound stream: %1</source>
        <translation>der Audiostream lässt sich nicht beschreiben: %1</translation>
    </message>
    <message>
        <source>out of memory for the sound</source>
        <translation>kein Speicher mehr für den Ton</translation>
    </message>
    <message>
        <source>encoding failed: %1</source>
        <translation>das Encodieren ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>encoding the sound failed: %1</source>
        <translation>das Encodieren des Tons ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>encoding frame %1 failed: %2</source>
        <translation>das Encodieren von Bild %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>image %1 cannot be written: %2</source>
        <translation>Bild %1 lässt sich nicht schreiben: %2</translation>
    </message>
</context>
<context>
    <name>rollvane::ModuleLibrary</name>
    <message>
        <source>%1 is of another version</source>
        <translation>%1 ist eine andere Version</translation>
    </message>
    <message>
        <source>%1 cannot be loaded</source>
        <translation>%1 lässt sich nicht laden</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>the export module</source>
        <translation>das Exportmodul</translation>
    </message>
    <message>
        <source>the presentation module</source>
        <translation>das Vorführungsmodul</translation>
    </message>
    <message>
        <source>the sound module</source>
        <translation>das Tonmodul</translation>
    </message>
    <message>
        <source>, sound is off</source>
        <translation>, der Ton ist aus</translation>
    </message>
</context>
<context>
    <name>rollvane::Presentation</name>
    <message>
        <source>Speed %1</source>
        <translation>Tempo %1</translation>
    </message>
</context>
<context>
    <name>rollvane::Presenter</name>
    <message>
        <source>no OpenGL on this display</source>
        <translation>kein OpenGL auf diesem Bildschirm</translation>
    </message>
    <message>
        <source>OpenGL on this display is drawn in software (%1)</source>
        <translation>OpenGL wird auf diesem Bildschirm in Software gezeichnet (%1)</translation>
    </message>
    <message>
        <source>; presenting with raster drawing, paced by the window system instead of the display&apos;s refresh</source>
        <translation>; die Vorführung wird als Rastergrafik gezeichnet, im Takt des Fenstersystems statt der Bildwiederholung des Bildschirms</translation>
    </message>
</context>
<context>
    <name>rollvane::ScreenChoice</name>
    <message>
        <source>screen</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>there is no screen to present on</source>
        <translation>es gibt keinen Bildschirm für die Vorführung</translation>
    </message>
    <message>
        <source>there is no screen %1; this display has %2 (%3)</source>
        <translation>es gibt keinen Bildschirm %1; diese Anzeige hat %2 (%3)</translation>
    </message>
    <message>
        <source>one screen</source>
        <translation>einen Bildschirm</translation>
    </message>
    <message>
        <source>%1 screens</source>
        <translation>%1 Bildschirme</translation>
    </message>
</context>
<context>
    <name>rollvane::ScriptFile</name>
    <message>
        <source>area %1 %2</source>
        <translation>Feld %1 %2</translation>
    </message>
    <message>
        <source>the field is empty where a number was expected</source>
        <translation>das Feld ist leer, wo eine Zahl stehen sollte</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 does not fit a %2-bit number</source>
        <translation>%1 passt in keine %2-Bit-Zahl</translation>
    </message>
    <message>
        <source>the file ends inside the quoted text of record %1 (%2)</source>
        <translation>die Datei endet mitten im Text in Anführungszeichen von Datensatz %1 (%2)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file ends at record %1 (%2); %3 records were expected</source>
        <translation>die Datei endet bei Datensatz %1 (%2); erwartet wurden %3 Datensätze</translation>
    </message>
    <message>
        <source>record %1 (%2): %3</source>
        <translation>Datensatz %1 (%2): %3</translation>
    </message>
    <message>
        <source>record 1 (AreaCount): %1 is outside 1..%2</source>
        <translation>Datensatz 1 (AreaCount): %1 liegt außerhalb von 1..%2</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; a script file is at most %2 bytes</source>
        <translation>die Datei ist %1 Byte lang; eine Skriptdatei hat höchstens %2 Byte</translation>
    </message>
    <message>
        <source>%1 holds %2, which a script file cannot store</source>
        <translation>%1 enthält %2, was eine Skriptdatei nicht speichern kann</translation>
    </message>
    <message>
        <source>a double quote (&quot;)</source>
        <translation>ein doppeltes Anführungszeichen (&quot;)</translation>
    </message>
    <message>
        <source>a broken character (a lone UTF-16 surrogate)</source>
        <translation>ein kaputtes Zeichen (ein einzelnes UTF-16-Surrogat)</translation>
    </message>
    <message>
        <source>the sound file path</source>
        <translation>der Pfad der Tondatei</translation>
    </message>
    <message>
        <source>area %1: its text</source>
        <translation>Feld %1: sein Text</translation>
    </message>
    <message>
        <source>area %1: its font name</source>
        <translation>Feld %1: der Name seiner Schrift</translation>
    </message>
    <message>
        <source>the file is not UTF-8, and Windows-1252 text cannot be converted on this system</source>
        <translation>die Datei ist kein UTF-8, und Text in Windows-1252 lässt sich auf diesem System nicht umwandeln</translation>
    </message>
    <message>
        <source>AreaCount %1 is outside 1..%2; a script file holds 1 to %2 areas</source>
        <translation>AreaCount %1 liegt außerhalb von 1..%2; eine Skriptdatei enthält 1 bis %2 Felder</translation>
    </message>
    <message>
        <source>the script would take %1 bytes; a script file is at most %2 bytes, so shorten its texts</source>
        <translation>das Skript bräuchte %1 Byte; eine Skriptdatei hat höchstens %2 Byte, kürzen Sie also seine Texte</translation>
    </message>
</context>
<context>
    <name>rollvane::ScriptJson</name>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>ein Wahrheitswert</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>eine Zeichenkette</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>missing member &quot;%1&quot;</source>
        <translation>das Element „%1“ fehlt</translation>
    </message>
    <message>
        <source>%1: missing member &quot;%2&quot;</source>
        <translation>%1: das Element „%2“ fehlt</translation>
    </message>
    <message>
        <source>expected an integer, found %1</source>
        <translation>erwartet wurde eine ganze Zahl, gefunden %1</translation>
    </message>
    <message>
        <source>%1 is not an integer</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 does not fit a %2-bit number</source>
        <translation>%1 passt in keine %2-Bit-Zahl</translation>
    </message>
    <message>
        <source>expected a string, found %1</source>
        <translation>erwartet wurde eine Zeichenkette, gefunden %1</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; a script in JSON is at most %2 bytes</source>
        <translation>die Datei ist %1 Byte lang; ein Skript in JSON hat höchstens %2 Byte</translation>
    </message>
    <message>
        <source>not valid JSON: %1 at byte %2</source>
        <translation>kein gültiges JSON: %1 bei Byte %2</translation>
    </message>
    <message>
        <source>the JSON document is not an object</source>
        <translation>das JSON-Dokument ist kein Objekt</translation>
    </message>
    <message>
        <source>AreaCount: %1 is outside 1..%2</source>
        <translation>AreaCount: %1 liegt außerhalb von 1..%2</translation>
    </message>
    <message>
        <source>Areas: expected an array, found %1</source>
        <translation>Areas: erwartet wurde ein Array, gefunden %1</translation>
    </message>
    <message>
        <source>Areas: holds %1 areas, but AreaCount is %2</source>
        <translation>Areas: enthält %1 Felder, aber AreaCount ist %2</translation>
    </message>
    <message>
        <source>%1: expected an object, found %2</source>
        <translation>%1: erwartet wurde ein Objekt, gefunden %2</translation>
    </message>
    <message>
        <source>AreaCount %1 is outside 1..%2</source>
        <translation>AreaCount %1 liegt außerhalb von 1..%2</translation>
    </message>
    <message>
        <source>the script would take %1 bytes of JSON; a script in JSON is at most %2 bytes, so shorten its texts</source>
        <translation>das Skript bräuchte %1 Byte JSON; ein Skript in JSON hat höchstens %2 Byte, kürzen Sie also seine Texte</translation>
    </message>
</context>
<context>
    <name>rollvane::ScriptLoader</name>
    <message>
        <source>closed: the program was started without it</source>
        <translation>geschlossen: das Programm wurde ohne sie gestartet</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>the file cannot be read: %1</source>
        <translation>die Datei lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>a script in JSON</source>
        <translation>ein Skript in JSON</translation>
    </message>
    <message>
        <source>a script file</source>
        <translation>eine Skriptdatei</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; %2 is at most %3 bytes</source>
        <translation>die Datei ist %1 Byte lang; %2 hat höchstens %3 Byte</translation>
    </message>
    <message>
        <source>more than %1 bytes; %2 is at most %1 bytes</source>
        <translation>mehr als %1 Byte; %2 hat höchstens %1 Byte</translation>
    </message>
    <message>
        <source>the file holds more than %1 bytes; %2 is at most %1 bytes</source>
        <translation>die Datei enthält mehr als %1 Byte; %2 hat höchstens %1 Byte</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>SoundFile: the sound file name is not valid UTF-8 (a lone surrogate)</source>
        <translation>SoundFile: der Name der Tondatei ist kein gültiges UTF-8 (ein einzelnes Surrogat)</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>lässt sich nicht schreiben: %1</translation>
    </message>
</context>
<context>
    <name>rollvane::ScrollWindow</name>
    <message>
        <source>Stage</source>
        <translation>Bühne</translation>
    </message>
    <message>
        <source>A theatre stage with curtains: drag it to move the player, double-click the curtain to go back to the editor</source>
        <translation>Eine Theaterbühne mit Vorhang: Ziehen verschiebt den Player, ein Doppelklick auf den Vorhang führt zurück zum Editor</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Leinwand</translation>
    </message>
    <message>
        <source>The stage&apos;s screen, where the credits roll</source>
        <translation>Die Leinwand der Bühne, über die der Abspann läuft</translation>
    </message>
    <message>
        <source>Player buttons</source>
        <translation>Player-Tasten</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Goto End</source>
        <translation>Zum Ende</translation>
    </message>
    <message>
        <source>Go Back 1 area</source>
        <translation>1 Feld zurück</translation>
    </message>
    <message>
        <source>Go Forward 1 area</source>
        <translation>1 Feld vor</translation>
    </message>
    <message>
        <source>Green triangle: runs the roll, with its sound</source>
        <translation>Grünes Dreieck: startet den Abspann mit seinem Ton</translation>
    </message>
    <message>
        <source>Red square: halts the roll and puts it back to its start</source>
        <translation>Rotes Quadrat: hält den Abspann an und setzt ihn an den Anfang zurück</translation>
    </message>
    <message>
        <source>Two blue bars: halts the roll, or runs it again when halted</source>
        <translation>Zwei blaue Balken: hält den Abspann an oder setzt ihn wieder in Gang</translation>
    </message>
    <message>
        <source>Bar and triangle pointing left: runs the roll from its start</source>
        <translation>Balken und Dreieck nach links: startet den Abspann von vorn</translation>
    </message>
    <message>
        <source>Triangle pointing right and bar: runs the roll from its end</source>
        <translation>Dreieck nach rechts und Balken: lässt den Abspann ab seinem Ende laufen</translation>
    </message>
    <message>
        <source>Two triangles pointing left: moves the roll back by one area</source>
        <translation>Zwei Dreiecke nach links: setzt den Abspann um ein Feld zurück</translation>
    </message>
    <message>
        <source>Two triangles pointing right: moves the roll on by one area</source>
        <translation>Zwei Dreiecke nach rechts: rückt den Abspann um ein Feld vor</translation>
    </message>
</context>
<context>
    <name>rollvane::SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Set Scroll Speed</source>
        <translation>Rolltempo</translation>
    </message>
    <message>
        <source>From -10, slowest, to +10, fastest</source>
        <translation>Von -10, am langsamsten, bis +10, am schnellsten</translation>
    </message>
    <message>
        <source>Up is faster</source>
        <translation>Nach oben schneller</translation>
    </message>
    <message>
        <source>Set Screen Background</source>
        <translation>Bildschirmhintergrund</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blacken</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Sound Set-Up</source>
        <translation>Ton einrichten</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Chooses the WAV file to play with the roll</source>
        <translation>Wählt die WAV-Datei, die mit dem Abspann spielt</translation>
    </message>
    <message>
        <source>Activate Sounds</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Current Sound File:</source>
        <translation>Aktuelle Tondatei:</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Speed </source>
        <translation>Geschwindigkeit </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Load WAV File</source>
        <translation>WAV-Datei laden</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|wav Files (*.wav)|*.wav</source>
        <translation>Alle Dateien (*.*)|*.*|WAV-Dateien (*.wav)|*.wav</translation>
    </message>
    <message>
        <source>No Sound Card has been detected...Unable to allow sound selection.</source>
        <translation>Es wurde keine Soundkarte gefunden...Ein Ton kann nicht gewählt werden.</translation>
    </message>
    <message>
        <source>The sound file was not changed.

%1: the name is not valid UTF-8.</source>
        <translation>Die Klangdatei wurde nicht geändert.

%1: der Name ist kein gültiges UTF-8.</translation>
    </message>
</context>
<context>
    <name>rollvane::SetupWindow</name>
    <message>
        <source>Align left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Do You want to cancel current script and start a new one?</source>
        <translation>Möchten Sie das aktuelle Skript verwerfen und ein neues beginnen?</translation>
    </message>
    <message>
        <source>Set-Up</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Area text</source>
        <translation>Text des Felds</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Typeface, size, styles and colour of the area&apos;s text</source>
        <translation>Schriftart, Größe, Stil und Farbe des Feldtexts</translation>
    </message>
    <message>
        <source>Area navigation</source>
        <translation>Felder blättern</translation>
    </message>
    <message>
        <source>First area (Alt+Home), previous area (Alt+Page Up), next area (Alt+Page Down), last area (Alt+End)</source>
        <translation>Erstes Feld (Alt+Pos1), voriges Feld (Alt+Bild auf), nächstes Feld (Alt+Bild ab), letztes Feld (Alt+Ende)</translation>
    </message>
    <message>
        <source>First, previous, next and last area</source>
        <translation>Erstes, voriges, nächstes und letztes Feld</translation>
    </message>
    <message>
        <source>First area</source>
        <translation>Erstes Feld</translation>
    </message>
    <message>
        <source>Previous area</source>
        <translation>Voriges Feld</translation>
    </message>
    <message>
        <source>Next area</source>
        <translation>Nächstes Feld</translation>
    </message>
    <message>
        <source>Last area</source>
        <translation>Letztes Feld</translation>
    </message>
    <message>
        <source>Shows area 1 (Alt+Home)</source>
        <translation>Zeigt Feld 1 (Alt+Pos1)</translation>
    </message>
    <message>
        <source>Keeps the text and shows the area before this one (Alt+Page Up)</source>
        <translation>Behält den Text und zeigt das vorige Feld (Alt+Bild auf)</translation>
    </message>
    <message>
        <source>Keeps the text and shows the next area (Alt+Page Down)</source>
        <translation>Behält den Text und zeigt das nächste Feld (Alt+Bild ab)</translation>
    </message>
    <message>
        <source>Shows the last area in use (Alt+End)</source>
        <translation>Zeigt das letzte benutzte Feld (Alt+Ende)</translation>
    </message>
    <message>
        <source>Current File:</source>
        <translation>Aktuelle Datei:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Export Video…</source>
        <translation>Video exportieren…</translation>
    </message>
    <message>
        <source>Present Full Screen</source>
        <translation>Im Vollbild vorführen</translation>
    </message>
    <message>
        <source>Save Script File</source>
        <translation>Skriptdatei speichern</translation>
    </message>
    <message>
        <source>Load Script File</source>
        <translation>Skriptdatei laden</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|rvs Files (*.rvs)|*.rvs</source>
        <translation>Alle Dateien (*.*)|*.*|RVS-Dateien (*.rvs)|*.rvs</translation>
    </message>
    <message>
        <source>The script could not be saved to %1.

%2</source>
        <translation>Das Skript konnte nicht unter %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>The roll could not be exported to %1.

%2</source>
        <translation>Der Abspann konnte nicht nach %1 exportiert werden.

%2</translation>
    </message>
    <message>
        <source>The script could not be loaded from %1.

%2</source>
        <translation>Das Skript konnte nicht aus %1 geladen werden.

%2</translation>
    </message>
    <message>
        <source>The script could not be saved.

%1: the name is not valid UTF-8.</source>
        <translation>Das Skript konnte nicht gespeichert werden.

%1: der Name ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>The script could not be loaded.

%1: the name is not valid UTF-8.</source>
        <translation>Das Skript konnte nicht geladen werden.

%1: der Name ist kein gültiges UTF-8.</translation>
    </message>
</context>
<context>
    <name>rollvane::SoundReader</name>
    <message>
        <source>the sound file %1</source>
        <translation>die Tondatei %1</translation>
    </message>
    <message>
        <source>the sound of %1</source>
        <translation>der Ton von %1</translation>
    </message>
    <message>
        <source>is damaged: its &quot;%1&quot; chunk claims %2 bytes, more than the file holds</source>
        <translation>ist beschädigt: ihr Chunk „%1“ gibt %2 Bytes an, mehr als die Datei enthält</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>gibt es nicht</translation>
    </message>
    <message>
        <source>is not a sound file</source>
        <translation>ist keine Tondatei</translation>
    </message>
    <message>
        <source>out of memory for the sound</source>
        <translation>kein Speicher mehr für den Ton</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>has a sample rate of %1 Hz; a sound has 8000 to 384000 Hz</source>
        <translation>hat eine Abtastrate von %1 Hz; ein Ton hat 8000 bis 384000 Hz</translation>
    </message>
    <message>
        <source>has %1 channels; a sound has 1 to %2</source>
        <translation>hat %1 Kanäle; ein Ton hat 1 bis %2</translation>
    </message>
    <message>
        <source>holds no sound</source>
        <translation>enthält keinen Ton</translation>
    </message>
    <message>
        <source>cannot be decoded</source>
        <translation>lässt sich nicht decodieren</translation>
    </message>
    <message>
        <source>cannot be converted</source>
        <translation>lässt sich nicht umwandeln</translation>
    </message>
    <message>
        <source>cannot be decoded: %1</source>
        <translation>lässt sich nicht decodieren: %1</translation>
    </message>
</context>
<context>
    <name>rollvane::TemporaryOutput</name>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>den Ordner %1 gibt es nicht</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written: %2</source>
        <translation>in den Ordner %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>the output is %1 (%2): exporting would replace it</source>
        <translation>die Ausgabe ist %1 (%2): der Export würde diese Datei ersetzen</translation>
    </message>
    <message>
        <source>%1 is there already, and a new sequence would mix with the old one: choose another name or an empty folder</source>
        <translation>%1 gibt es schon, und eine neue Bildfolge würde sich mit der alten mischen: wählen Sie einen anderen Namen oder einen leeren Ordner</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; name the folder itself</source>
        <translation>%1 ist ein symbolischer Link; nennen Sie den Ordner selbst</translation>
    </message>
    <message>
        <source>%1 already exists and is not an empty folder</source>
        <translation>%1 gibt es schon, und es ist kein leerer Ordner</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>in %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>cannot rename the finished file to %1</source>
        <translation>die fertige Datei lässt sich nicht in %1 umbenennen</translation>
    </message>
    <message>
        <source>cannot rename the finished folder to %1</source>
        <translation>der fertige Ordner lässt sich nicht in %1 umbenennen</translation>
    </message>
    <message>
        <source>cannot move the finished image to %1</source>
        <translation>das fertige Bild lässt sich nicht nach %1 verschieben</translation>
    </message>
</context>
<context>
    <name>rollvane::WavePlayer</name>
    <message>
        <source>no sound output device</source>
        <translation>kein Gerät für die Tonausgabe</translation>
    </message>
    <message>
        <source>the sound output cannot be opened</source>
        <translation>die Tonausgabe lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>the sound output failed: %1</source>
        <translation>die Tonausgabe ist ausgefallen: %1</translation>
    </message>
    <message>
        <source>%1, not a sound file</source>
        <translation>%1, keine Tondatei</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>not readable</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>no sound system</source>
        <translation>kein Tonsystem</translation>
    </message>
    <message>
        <source>sound file &quot;%1&quot;: %2</source>
        <translation>Tondatei „%1“: %2</translation>
    </message>
</context>
<context>
    <name>rollvane::WholeFile</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the name is a folder, not a file</source>
        <translation>der Name ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>the name is not a regular file</source>
        <translation>der Name ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the name is %1, not a regular file</source>
        <translation>der Name ist %1, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the file cannot be written: %1</source>
        <translation>die Datei lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>the folder the file is in cannot be written: %1</source>
        <translation>in den Ordner der Datei lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>the file cannot be opened: %1</source>
        <translation>die Datei lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>the name leads through a symbolic link to %1, which is not valid UTF-8</source>
        <translation>der Name führt über einen symbolischen Link zu %1, und das ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the file cannot be written: %1; it was being rewritten in place and may now be incomplete</source>
        <translation>die Datei lässt sich nicht schreiben: %1; sie wurde an Ort und Stelle neu geschrieben und ist jetzt vielleicht unvollständig</translation>
    </message>
</context>
<context>
    <name>rollvane::WindowPictures</name>
    <message>
        <source>Area heading</source>
        <translation>Feldtitel</translation>
    </message>
    <message>
        <source>Script text</source>
        <translation>Skripttext</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Area buttons</source>
        <translation>Feldtasten</translation>
    </message>
    <message>
        <source>Current file</source>
        <translation>Aktuelle Datei</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Speed bar</source>
        <translation>Tempoleiste</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Sound on/off</source>
        <translation>Ton ein/aus</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Tondatei</translation>
    </message>
    <message>
        <source>Accept / Cancel</source>
        <translation>Anwenden / Abbrechen</translation>
    </message>
    <message>
        <source>Curtain</source>
        <translation>Vorhang</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Leinwand</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Goto End</source>
        <translation>Zum Ende</translation>
    </message>
    <message>
        <source>Go Back 1 area</source>
        <translation>1 Feld zurück</translation>
    </message>
    <message>
        <source>Go Forward 1 area</source>
        <translation>1 Feld vor</translation>
    </message>
</context>
</TS>
