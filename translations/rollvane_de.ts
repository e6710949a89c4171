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
    <name>rollvane::Presentation</name>
    <message>
        <source>Speed %1</source>
        <translation>Tempo %1</translation>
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
