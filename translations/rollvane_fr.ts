<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>rollvane::AboutWindow</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>About Rollvane</source>
        <translation>À propos de Rollvane</translation>
    </message>
    <message>
        <source>Rollvane, version </source>
        <translation>Rollvane, version </translation>
    </message>
    <message>
        <source>A short strip of film beside the name</source>
        <translation>Une courte bande de film à côté du nom</translation>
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
        <translation>Zone de texte %1</translation>
    </message>
</context>
<context>
    <name>rollvane::CommandLine</name>
    <message>
        <source>--check needs one SCRIPT</source>
        <translation>--check attend un seul SCRIPT</translation>
    </message>
    <message>
        <source>Rollvane writes and plays film-style credits rolls.</source>
        <translation>Rollvane écrit et déroule des génériques de fin comme au cinéma.</translation>
    </message>
    <message>
        <source>Convert script IN to OUT without opening a window. A .json side is JSON, any other a script file. IN - reads standard input (JSON when it starts with {), OUT - writes the script file to standard output.</source>
        <translation>Convertit le script IN en OUT sans ouvrir de fenêtre. Un côté en .json est du JSON, tout autre un fichier script. IN - lit l&apos;entrée standard (du JSON si elle commence par {), OUT - écrit le fichier script sur la sortie standard.</translation>
    </message>
    <message>
        <source>Present SCRIPT (a script file or its JSON) full screen (Escape ends it and the program).</source>
        <translation>Projette SCRIPT (un fichier script ou son JSON) en plein écran (Échap termine la projection et le programme).</translation>
    </message>
    <message>
        <source>With --present: the screen to fill, 1 for the first (by default one the editor would not be on).</source>
        <translation>Avec --present : l&apos;écran à remplir, 1 pour le premier (par défaut un écran où l&apos;éditeur ne serait pas).</translation>
    </message>
    <message>
        <source>Export SCRIPT OUT without a display: .mp4, .mov, .webm, .gif, or a folder or %04d name for PNG images. Frames up to 8192x8192 (.mp4: 8192x4352, the most H.264 holds).</source>
        <translation>Exporte SCRIPT vers OUT sans écran : .mp4, .mov, .webm, .gif, ou un dossier ou un nom en %04d pour des images PNG. Images jusqu&apos;à 8192x8192 (.mp4 : 8192x4352, le maximum que permet H.264).</translation>
    </message>
    <message>
        <source>Check SCRIPT for delivery without a display: lines cut off, text too small, too fast or too dark, ink outside the title-safe area, letters no font draws, for the frames --export would make with the same options. Exits 0 when clean, 3 with warnings, 1 on an error.</source>
        <translation>Vérifie SCRIPT avant livraison sans écran : lignes coupées, texte trop petit, trop rapide ou trop sombre, texte hors de la zone de sécurité titres, caractères qu&apos;aucune police ne dessine, pour les images que --export produirait avec les mêmes options. Sort avec 0 si tout est bon, 3 en cas d&apos;avertissements, 1 en cas d&apos;erreur.</translation>
    </message>
    <message>
        <source>Script file to open (with --convert: IN OUT; with --export: SCRIPT OUT; with --check: SCRIPT).</source>
        <translation>Fichier script à ouvrir (avec --convert : IN OUT ; avec --export : SCRIPT OUT ; avec --check : SCRIPT).</translation>
    </message>
    <message>
        <source>--convert, --export, --check and --present go one at a time</source>
        <translation>--convert, --export, --check et --present s&apos;emploient un seul à la fois</translation>
    </message>
    <message>
        <source>--screen goes with --present</source>
        <translation>--screen s&apos;emploie avec --present</translation>
    </message>
    <message>
        <source>--hold goes with --present, --export or --check</source>
        <translation>--hold s&apos;emploie avec --present, --export ou --check</translation>
    </message>
    <message>
        <source>--%1 goes with --export or --check</source>
        <translation>--%1 s&apos;emploie avec --export ou --check</translation>
    </message>
    <message>
        <source>--present takes one SCRIPT and nothing else</source>
        <translation>--present prend un seul SCRIPT et rien d&apos;autre</translation>
    </message>
    <message>
        <source>--hold takes no SECONDS with --present</source>
        <translation>--hold ne prend pas de SECONDS avec --present</translation>
    </message>
    <message>
        <source>--screen needs a screen number, 1 for the first</source>
        <translation>--screen attend un numéro d&apos;écran, 1 pour le premier</translation>
    </message>
    <message>
        <source>--convert needs IN and OUT</source>
        <translation>--convert attend IN et OUT</translation>
    </message>
    <message>
        <source>--export needs SCRIPT and OUT</source>
        <translation>--export attend SCRIPT et OUT</translation>
    </message>
    <message>
        <source>only one FILE can be opened</source>
        <translation>on ne peut ouvrir qu&apos;un seul FILE</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>sortie standard</translation>
    </message>
    <message>
        <source>stopped by %1; nothing was written</source>
        <translation>interrompu par %1 ; rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so there is no Wayland display</source>
        <translation>XDG_RUNTIME_DIR n&apos;est pas défini, il n&apos;y a donc pas d&apos;affichage Wayland</translation>
    </message>
    <message>
        <source>DISPLAY is not set, and the windows need an X11 or Wayland display</source>
        <translation>DISPLAY n&apos;est pas défini, et les fenêtres ont besoin d&apos;un affichage X11 ou Wayland</translation>
    </message>
    <message>
        <source>the argument is not valid UTF-8</source>
        <translation>l&apos;argument n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8</source>
        <translation>le nom n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>the current folder&apos;s name is not valid UTF-8, so %1 cannot be found from it exactly; give its full name</source>
        <translation>le nom du dossier courant n&apos;est pas de l&apos;UTF-8 valide, %1 ne peut donc pas y être trouvé exactement ; donnez son nom complet</translation>
    </message>
    <message>
        <source>no display</source>
        <translation>pas d&apos;affichage</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l&apos;aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Affiche l&apos;aide, options propres à Qt comprises.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Affiche la version.</translation>
    </message>
</context>
<context>
    <name>rollvane::DeliveryCheck</name>
    <message>
        <source>Cut off: %1 of %2 lines never shown whole (the slot cuts them), the first &quot;%3&quot;</source>
        <translation>Coupé : %1 lignes sur %2 jamais montrées en entier (l&apos;emplacement les coupe), la première « %3 »</translation>
    </message>
    <message>
        <source>Too small: capitals %1 px high, under %2 px for a frame %3 high</source>
        <translation>Trop petit : capitales de %1 px de haut, moins de %2 px pour une image de %3 de haut</translation>
    </message>
    <message>
        <source>Too fast: a line stands wholly inside the title-safe area for %1 s, under %2 s</source>
        <translation>Trop rapide : une ligne reste entièrement dans la zone de sécurité titres pendant %1 s, moins de %2 s</translation>
    </message>
    <message>
        <source>Outside the safe area: ink from %1 to %2 px across, the title-safe area is %3 to %4 px</source>
        <translation>Hors de la zone de sécurité : texte de %1 à %2 px en largeur, la zone de sécurité titres va de %3 à %4 px</translation>
    </message>
    <message>
        <source>Hard to read: contrast %1:1 against black, under %2:1</source>
        <translation>Difficile à lire : contraste de %1:1 sur le noir, moins de %2:1</translation>
    </message>
    <message>
        <source>Flickers on interlaced screens: underline %1 px thick, under %2 px</source>
        <translation>Scintille sur les écrans entrelacés : soulignement de %1 px d&apos;épaisseur, moins de %2 px</translation>
    </message>
    <message>
        <source>Flickers on interlaced screens: strikethrough %1 px thick, under %2 px</source>
        <translation>Scintille sur les écrans entrelacés : barré de %1 px d&apos;épaisseur, moins de %2 px</translation>
    </message>
    <message>
        <source>No font: no installed font draws %1</source>
        <translation>Pas de police : aucune police installée ne dessine %1</translation>
    </message>
    <message>
        <source>the frame must be at least 2x2 pixels</source>
        <translation>l&apos;image doit faire au moins 2x2 pixels</translation>
    </message>
    <message>
        <source>the script names no sound file to fit the roll to</source>
        <translation>le script ne nomme aucun fichier son sur lequel caler le générique</translation>
    </message>
    <message>
        <source>area %1: </source>
        <translation>zone %1 : </translation>
    </message>
    <message>
        <source>no text</source>
        <translation>pas de texte</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source> (%1 shown)</source>
        <translation> (%1 visibles)</translation>
    </message>
    <message>
        <source>, capitals %1 px (at least %2)</source>
        <translation>, capitales %1 px (au moins %2)</translation>
    </message>
    <message>
        <source>, %1 s in the title-safe area (at least %2)</source>
        <translation>, %1 s dans la zone de sécurité titres (au moins %2)</translation>
    </message>
    <message>
        <source>, ink %1 to %2 px across</source>
        <translation>, texte de %1 à %2 px en largeur</translation>
    </message>
    <message>
        <source>, lines %1 px thick (at least %2)</source>
        <translation>, traits de %1 px d&apos;épaisseur (au moins %2)</translation>
    </message>
    <message>
        <source>, contrast %1:1 on black</source>
        <translation>, contraste de %1:1 sur le noir</translation>
    </message>
    <message>
        <source> (transparent: over footage it depends on the footage)</source>
        <translation> (transparent : sur des images, il dépend des images)</translation>
    </message>
    <message>
        <source>  area %1: %2</source>
        <translation>  zone %1 : %2</translation>
    </message>
    <message>
        <source>no warnings</source>
        <translation>aucun avertissement</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 avertissement</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 avertissements</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportCheck</name>
    <message>
        <source>area %1 has the character &quot;%2&quot; (U+%3), which no installed font can draw; install a font that has it</source>
        <translation>la zone %1 contient le caractère « %2 » (U+%3), qu&apos;aucune police installée ne sait dessiner ; installez une police qui l&apos;a</translation>
    </message>
    <message>
        <source>H.264 frames hold at most %1 blocks of 16x16 pixels (8192x4352); %2x%3 holds %4: use a smaller size, or .mov or .webm</source>
        <translation>les images H.264 contiennent au plus %1 blocs de 16x16 pixels (8192x4352) ; %2x%3 en contient %4 : prenez une taille plus petite, ou .mov ou .webm</translation>
    </message>
    <message>
        <source>a %1x%2 %3 export needs about %4 of memory, and this process may have %5: use a smaller size</source>
        <translation>un export %3 en %1x%2 demande environ %4 de mémoire, et ce processus peut en avoir %5 : prenez une taille plus petite</translation>
    </message>
    <message>
        <source>the script</source>
        <translation>le script</translation>
    </message>
    <message>
        <source>the script&apos;s sound file</source>
        <translation>le fichier son du script</translation>
    </message>
    <message>
        <source>the script names no sound file to fit the roll to</source>
        <translation>le script ne nomme aucun fichier son sur lequel caler le générique</translation>
    </message>
    <message>
        <source>%1 carries no more than %2 of the sound&apos;s %3 channels: it is mixed down to stereo</source>
        <translation>%1 ne porte pas plus de %2 des %3 canaux du son : il est réduit en stéréo</translation>
    </message>
    <message>
        <source>%1 carries no sound: the sound is left out</source>
        <translation>%1 ne porte pas de son : le son est laissé de côté</translation>
    </message>
    <message>
        <source>the running time is the sound file&apos;s; the sound is left out (--no-sound)</source>
        <translation>la durée est celle du fichier son ; le son est laissé de côté (--no-sound)</translation>
    </message>
    <message>
        <source>the script&apos;s sound is switched off: the running time is the sound file&apos;s, the sound is left out</source>
        <translation>le son du script est coupé : la durée est celle du fichier son, le son est laissé de côté</translation>
    </message>
    <message>
        <source>the alpha plane is coded in a pass of its own before the picture: every frame is made twice, and the progress counts both passes</source>
        <translation>le plan alpha est codé dans une passe à part avant l&apos;image : chaque image est faite deux fois, et la progression compte les deux passes</translation>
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
        <translation>QuickTime, ProRes 4444 avec alpha (.mov)</translation>
    </message>
    <message>
        <source>WebM, VP9 with alpha (.webm)</source>
        <translation>WebM, VP9 avec alpha (.webm)</translation>
    </message>
    <message>
        <source>Animated GIF (.gif)</source>
        <translation>GIF animé (.gif)</translation>
    </message>
    <message>
        <source>PNG images in a folder</source>
        <translation>Images PNG dans un dossier</translation>
    </message>
    <message>
        <source>Export Video</source>
        <translation>Exporter une vidéo</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Taille :</translation>
    </message>
    <message>
        <source>Frames per &amp;second:</source>
        <translation>Images par &amp;seconde :</translation>
    </message>
    <message>
        <source>The player&apos;s speed</source>
        <translation>Vitesse du lecteur</translation>
    </message>
    <message>
        <source>A running time of</source>
        <translation>Une durée de</translation>
    </message>
    <message>
        <source>The length of the music</source>
        <translation>La durée de la musique</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Motion:</source>
        <translation>Mouvement :</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Fond :</translation>
    </message>
    <message>
        <source>Include the script&apos;s sound</source>
        <translation>Inclure le son du script</translation>
    </message>
    <message>
        <source>&amp;Hold the last area for</source>
        <translation>&amp;Tenir la dernière zone pendant</translation>
    </message>
    <message>
        <source>what the running time leaves</source>
        <translation>le reste de la durée</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>No fade</source>
        <translation>Sans fondu</translation>
    </message>
    <message>
        <source>&amp;Fade out over:</source>
        <translation>Fon&amp;du de sortie sur :</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exporter…</translation>
    </message>
    <message>
        <source>Delivery check:</source>
        <translation>Contrôle de livraison :</translation>
    </message>
    <message>
        <source>Folders (*)</source>
        <translation>Dossiers (*)</translation>
    </message>
    <message>
        <source>Exporting the roll…</source>
        <translation>Export du générique…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Exporting the roll…
%1 of %2 frames, %3 s left</source>
        <translation>Export du générique…
%1 images sur %2, encore %3 s</translation>
    </message>
    <message>
        <source>%1: the name is not valid UTF-8.</source>
        <translation>%1 : le nom n&apos;est pas de l&apos;UTF-8 valide.</translation>
    </message>
    <message>
        <source>the export module cannot be loaded</source>
        <translation>le module d&apos;export ne peut pas être chargé</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportOptions</name>
    <message>
        <source>--duration and --fit-sound cannot both be given</source>
        <translation>--duration et --fit-sound ne peuvent pas être donnés ensemble</translation>
    </message>
    <message>
        <source>--hold without SECONDS needs --duration or --fit-sound to fill</source>
        <translation>--hold sans SECONDS a besoin de --duration ou --fit-sound pour remplir la durée</translation>
    </message>
    <message>
        <source>--hold: </source>
        <translation>--hold : </translation>
    </message>
    <message>
        <source>--fade-out: </source>
        <translation>--fade-out : </translation>
    </message>
    <message>
        <source>--interlaced takes tff (top field first) or bff, not &quot;%1&quot;</source>
        <translation>--interlaced prend tff (trame supérieure d&apos;abord) ou bff, pas « %1 »</translation>
    </message>
    <message>
        <source>With --export or --check: the frame size (1920x1080).</source>
        <translation>Avec --export ou --check : la taille de l&apos;image (1920x1080).</translation>
    </message>
    <message>
        <source>With --export or --check: frames per second (30; a GIF 25).</source>
        <translation>Avec --export ou --check : images par seconde (30 ; un GIF 25).</translation>
    </message>
    <message>
        <source>With --export or --check: the running time, met exactly.</source>
        <translation>Avec --export ou --check : la durée, tenue exactement.</translation>
    </message>
    <message>
        <source>With --export or --check: the running time of the script&apos;s sound file.</source>
        <translation>Avec --export ou --check : la durée du fichier son du script.</translation>
    </message>
    <message>
        <source>With --export or --check: hold the last area centred for SECONDS, or alone for what the running time leaves. With --present (alone): the last area stops centred and holds until Escape (End goes to it).</source>
        <translation>Avec --export ou --check : tenir la dernière zone centrée pendant SECONDS, ou seul pour ce que la durée laisse. Avec --present (seul) : la dernière zone s&apos;arrête centrée et reste jusqu&apos;à Échap (Fin y va directement).</translation>
    </message>
    <message>
        <source>With --export or --check: fade picture and sound out over SECONDS at the end.</source>
        <translation>Avec --export ou --check : fondu de sortie de l&apos;image et du son sur SECONDS à la fin.</translation>
    </message>
    <message>
        <source>With --export or --check: black or transparent.</source>
        <translation>Avec --export ou --check : noir ou transparent.</translation>
    </message>
    <message>
        <source>With --export: leave the sound out.</source>
        <translation>Avec --export : sans le son.</translation>
    </message>
    <message>
        <source>With --export or --check: interlaced frames, top or bottom field first (.mov and .mp4 at 25, 29.97 or 30 fps).</source>
        <translation>Avec --export ou --check : images entrelacées, trame supérieure ou inférieure d&apos;abord (.mov et .mp4 à 25, 29,97 ou 30 i/s).</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportPlan</name>
    <message>
        <source>the script&apos;s scroll interval is %1 ms, which does not move the roll (give a duration instead)</source>
        <translation>l&apos;intervalle de défilement du script est de %1 ms, ce qui ne fait pas avancer le générique (donnez plutôt une durée)</translation>
    </message>
    <message>
        <source>a hold without seconds needs a running time to fill</source>
        <translation>une tenue sans secondes a besoin d&apos;une durée à remplir</translation>
    </message>
    <message>
        <source>the running time must be above 0 seconds</source>
        <translation>la durée doit dépasser 0 seconde</translation>
    </message>
    <message>
        <source>%1 s is too long a running time</source>
        <translation>%1 s est une durée trop longue</translation>
    </message>
    <message>
        <source>%1 s is too short: the roll needs at least two frames</source>
        <translation>%1 s est trop court : le générique a besoin d&apos;au moins deux images</translation>
    </message>
    <message>
        <source>%1 s is too short to hold the last area for %2 s: the shortest running time is %3 s</source>
        <translation>%1 s est trop court pour tenir la dernière zone pendant %2 s : la durée la plus courte est de %3 s</translation>
    </message>
    <message>
        <source>%1 s is too short for the roll to reach its last area at %2 px per frame: the shortest running time is %3 s</source>
        <translation>%1 s est trop court pour que le générique atteigne sa dernière zone à %2 px par image : la durée la plus courte est de %3 s</translation>
    </message>
    <message>
        <source>only .mov and .mp4 are made interlaced</source>
        <translation>seuls les .mov et .mp4 sont produits en entrelacé</translation>
    </message>
    <message>
        <source>interlaced frames are made at 25, 29.97 or 30 frames per second, not %1</source>
        <translation>les images entrelacées se font à 25, 29,97 ou 30 images par seconde, pas à %1</translation>
    </message>
    <message>
        <source>step %1 px per frame, %2 frames, %3 s at %4 fps</source>
        <translation>pas de %1 px par image, %2 images, %3 s à %4 i/s</translation>
    </message>
    <message>
        <source>, interlaced, top field first, %1 px per field</source>
        <translation>, entrelacé, trame supérieure d&apos;abord, %1 px par trame</translation>
    </message>
    <message>
        <source>, interlaced, bottom field first, %1 px per field</source>
        <translation>, entrelacé, trame inférieure d&apos;abord, %1 px par trame</translation>
    </message>
    <message>
        <source>; the areas %1 px further apart</source>
        <translation> ; les zones écartées de %1 px</translation>
    </message>
    <message>
        <source>; the areas %1 px closer together</source>
        <translation> ; les zones rapprochées de %1 px</translation>
    </message>
    <message>
        <source>; %1 px of empty background before the first area</source>
        <translation> ; %1 px de fond vide avant la première zone</translation>
    </message>
    <message>
        <source>; the last area held from frame %1 for %2 frames (%3 s)</source>
        <translation> ; la dernière zone tenue à partir de l&apos;image %1 pendant %2 images (%3 s)</translation>
    </message>
    <message>
        <source>; fading out over the last %1 frames</source>
        <translation> ; fondu de sortie sur les %1 dernières images</translation>
    </message>
    <message>
        <source>; the last %1 frames are blank</source>
        <translation> ; les %1 dernières images sont vides</translation>
    </message>
    <message>
        <source>an interlaced .%1 needs a height divisible by %2, not %3</source>
        <translation>un .%1 entrelacé demande une hauteur divisible par %2, pas %3</translation>
    </message>
</context>
<context>
    <name>rollvane::ExportSettings</name>
    <message>
        <source>the size &quot;%1&quot; is not WIDTHxHEIGHT</source>
        <translation>la taille « %1 » n&apos;est pas de la forme LARGEURxHAUTEUR</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>the frame rate &quot;%1&quot; is not one of 23.976, 24, 25, 29.97, 30, 50, 59.94, 60, a whole number from 1 to %2 or N/M (such as 30000/1001)</source>
        <translation>la cadence « %1 » n&apos;est ni 23.976, 24, 25, 29.97, 30, 50, 59.94, 60, ni un nombre entier de 1 à %2, ni N/M (comme 30000/1001)</translation>
    </message>
    <message>
        <source>the duration &quot;%1&quot; is not a number of seconds</source>
        <translation>la durée « %1 » n&apos;est pas un nombre de secondes</translation>
    </message>
    <message>
        <source>the duration &quot;%1&quot; is not above 0 seconds</source>
        <translation>la durée « %1 » ne dépasse pas 0 seconde</translation>
    </message>
    <message>
        <source>the duration &quot;%1&quot; is longer than %2 seconds (24 hours), the longest an export runs</source>
        <translation>la durée « %1 » dépasse %2 secondes (24 heures), le plus long que dure un export</translation>
    </message>
    <message>
        <source>the background &quot;%1&quot; is neither black nor transparent</source>
        <translation>le fond « %1 » n&apos;est ni black ni transparent</translation>
    </message>
    <message>
        <source>the name holds two frame numbers (%d); an image sequence has one</source>
        <translation>le nom contient deux numéros d&apos;image (%d) ; une séquence d&apos;images n&apos;en a qu&apos;un</translation>
    </message>
    <message>
        <source>the frame number %</source>
        <translation>le numéro d&apos;image %</translation>
    </message>
    <message>
        <source>d is wider than 9 digits; use a width from 1 to 9, such as %04d</source>
        <translation>d dépasse 9 chiffres ; prenez une largeur de 1 à 9, comme %04d</translation>
    </message>
    <message>
        <source>the name holds a % that is not the frame number; write %% for a %</source>
        <translation>le nom contient un % qui n&apos;est pas le numéro d&apos;image ; écrivez %% pour un %</translation>
    </message>
    <message>
        <source>no output was named</source>
        <translation>aucune sortie n&apos;a été nommée</translation>
    </message>
    <message>
        <source>the images are written as PNG: name them .%1, not &quot;.%2&quot;</source>
        <translation>les images sont écrites en PNG : nommez-les .%1, pas « .%2 »</translation>
    </message>
    <message>
        <source>the extension &quot;.%1&quot; is not one of %2 (or a folder for PNG images)</source>
        <translation>l&apos;extension « .%1 » n&apos;est pas parmi %2 (ou un dossier pour des images PNG)</translation>
    </message>
    <message>
        <source>%1 needs an even width and height, not %2x%3</source>
        <translation>%1 demande une largeur et une hauteur paires, pas %2x%3</translation>
    </message>
    <message>
        <source>%1 cannot be transparent (use .mov, .webm or PNG images)</source>
        <translation>%1 ne peut pas être transparent (prenez .mov, .webm ou des images PNG)</translation>
    </message>
    <message>
        <source>the frame rate must be above 0</source>
        <translation>la cadence doit dépasser 0</translation>
    </message>
    <message>
        <source>a GIF&apos;s frame times are whole hundredths of a second, at least two: use a rate of %1 fps, not %2</source>
        <translation>les durées d&apos;image d&apos;un GIF sont des centièmes de seconde entiers, au moins deux : prenez une cadence de %1 i/s, pas %2</translation>
    </message>
    <message>
        <source>the duration must be above 0 seconds</source>
        <translation>la durée doit dépasser 0 seconde</translation>
    </message>
    <message>
        <source>the size %1x%2 is outside %3x%3 to %4x%4</source>
        <translation>la taille %1x%2 est hors de %3x%3 à %4x%4</translation>
    </message>
</context>
<context>
    <name>rollvane::Exporter</name>
    <message>
        <source>out of memory making frame %1</source>
        <translation>mémoire insuffisante pour créer l&apos;image %1</translation>
    </message>
</context>
<context>
    <name>rollvane::FontSetupDialog</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Vert clair</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Font Set-Up</source>
        <translation>Police du texte</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Police :</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Taille :</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Gras</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Italique</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Souligné</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Barré</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
    <message>
        <source>&amp;Colour:</source>
        <translation>&amp;Couleur :</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Custom Colour</source>
        <translation>Couleur personnalisée</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpLayout</name>
    <message>
        <source>Concept</source>
        <translation>Principe</translation>
    </message>
    <message>
        <source> Help  (Concept)</source>
        <translation> Aide  (Principe)</translation>
    </message>
    <message>
        <source>Set-Up</source>
        <translation>Montage</translation>
    </message>
    <message>
        <source>Help  (Set-Up)</source>
        <translation>Aide  (Montage)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help  (Settings)</source>
        <translation>Aide  (Réglages)</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Help  (Playing)</source>
        <translation>Aide  (Lecture)</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Introduction</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpStartWindow</name>
    <message>
        <source>Rollvane Help</source>
        <translation>Aide de Rollvane</translation>
    </message>
    <message>
        <source>Exit Help</source>
        <translation>Quitter l&apos;aide</translation>
    </message>
    <message>
        <source>Click on any of the following help topics for further information.</source>
        <translation>Cliquez sur l&apos;un des sujets d&apos;aide suivants pour en savoir plus.</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpTexts</name>
    <message>
        <source>Rollvane recreates the opening or closing credits of a film on your screen. It rolls text credits only, without animated graphics, but each part of the roll can use any of the fonts installed on your system, in any size, style and colour you like. Where a sound card is present, the roll can be accompanied by music or speech from a WAV file of your choice. Write your credits in the Set-Up window, choose the speed, background and sound in the Settings window, and press Play to watch them roll.</source>
        <translation>Rollvane recrée sur votre écran le générique de début ou de fin d&apos;un film. Il ne fait défiler que du texte, sans animation graphique, mais chaque partie du générique peut utiliser n&apos;importe quelle police installée sur votre système, dans la taille, le style et la couleur de votre choix. Si une carte son est présente, le générique peut être accompagné de musique ou de voix tirées d&apos;un fichier WAV de votre choix. Écrivez votre générique dans la fenêtre Montage, choisissez la vitesse, le fond et le son dans la fenêtre Réglages, puis appuyez sur Lecture pour le voir défiler.</translation>
    </message>
    <message>
        <source>Each script area is assigned a specific place as it is scrolled. A script has up to fifteen areas, and they always follow one another in order: area 1 comes first, then area 2, and so on down to area 15. You may use any area or leave it empty; an empty area simply rolls by as a gap. The boundaries between the areas cannot be seen during playback, which scrolls from area 1 through to the last area in use. Each area has one font, size, style and colour of its own, so a title, a list of names and a closing line can each look different.</source>
        <translation>Chaque zone du script a sa place précise dans le défilement. Un script compte jusqu&apos;à quinze zones, qui se suivent toujours dans l&apos;ordre : d&apos;abord la zone 1, puis la zone 2, et ainsi de suite jusqu&apos;à la zone 15. Vous pouvez utiliser n&apos;importe quelle zone ou la laisser vide ; une zone vide passe simplement comme un blanc. Les limites entre les zones ne se voient pas pendant la lecture, qui défile de la zone 1 jusqu&apos;à la dernière zone utilisée. Chaque zone a sa propre police, sa taille, son style et sa couleur : un titre, une liste de noms et une ligne finale peuvent ainsi avoir chacun leur aspect.</translation>
    </message>
    <message>
        <source>During playback the player&apos;s viewing window shows about two areas at a time. The areas rise from the bottom of the viewing window, and each area vanishes as it reaches the top edge of the viewing window, just like the credits at the end of a film. The picture beside this text shows the fifteen areas as they lie one below the other in the roll.</source>
        <translation>Pendant la lecture, la fenêtre de visionnage du lecteur montre environ deux zones à la fois. Les zones montent depuis le bas de la fenêtre de visionnage, et chacune disparaît en atteignant son bord supérieur, exactement comme le générique à la fin d&apos;un film. L&apos;image à côté de ce texte montre les quinze zones telles qu&apos;elles se suivent, l&apos;une sous l&apos;autre, dans le générique.</translation>
    </message>
    <message>
        <source>The Set-Up display is where you create your script. It is the hub from which every other window is opened. The heading at the top tells you which area, from 1 to 15, you are editing, and the text of that area is typed into the text box below it. The three alignment buttons set the area&apos;s text to the left, the centre or the right; the alignment is used when the script is played. The Fonts button opens the font dialog, in which you choose the font, size, style and colour of the current area; the text box shows your choice at once. The VCR buttons under the alignment buttons move to the first area, the previous area, the next area and the last area in use. The text of an area is stored in the script when you leave it with one of the two centre buttons, Previous or Next.</source>
        <translation>La fenêtre Montage est l&apos;endroit où vous créez votre script. C&apos;est le centre d&apos;où s&apos;ouvrent toutes les autres fenêtres. Le titre en haut indique la zone, de 1 à 15, que vous modifiez, et le texte de cette zone se tape dans la zone de saisie en dessous. Les trois boutons d&apos;alignement placent le texte de la zone à gauche, au centre ou à droite ; l&apos;alignement sert lors de la lecture du script. Le bouton Police ouvre la boîte de dialogue des polices, où vous choisissez la police, la taille, le style et la couleur de la zone en cours ; la zone de saisie affiche aussitôt votre choix. Les boutons de magnétoscope sous les boutons d&apos;alignement mènent à la première zone, à la zone précédente, à la zone suivante et à la dernière zone utilisée. Le texte d&apos;une zone est enregistré dans le script quand vous la quittez avec l&apos;un des deux boutons du milieu, Précédente ou Suivante.</translation>
    </message>
    <message>
        <source>The Current File display shows the folder and name of the script you are working on; it says &quot;New&quot; until you use Save or Load. New clears the whole script and starts again without saving. Play opens the player with your script ready on its stage; the roll starts when you press the player&apos;s own Play button. Save writes the script, with its settings, to a script file, and Load reads a saved script back in.</source>
        <translation>L&apos;affichage Fichier actuel indique le dossier et le nom du script sur lequel vous travaillez ; il affiche « Nouveau » jusqu&apos;à ce que vous utilisiez Sauver ou Ouvrir. Nouveau efface tout le script et repart de zéro sans enregistrer. Lecture ouvre le lecteur avec votre script prêt sur sa scène ; le générique démarre quand vous appuyez sur le bouton Lecture du lecteur lui-même. Sauver écrit le script, avec ses réglages, dans un fichier script, et Ouvrir relit un script enregistré.</translation>
    </message>
    <message>
        <source>Settings opens the Settings window, in which you choose the scroll speed, a black background and a WAV sound for the playback. Help opens this help, About tells you which version of Rollvane you have, and Exit ends the program at once, without saving.</source>
        <translation>Réglages ouvre la fenêtre Réglages, où vous choisissez la vitesse de défilement, un fond noir et un son WAV pour la lecture. Aide ouvre cette aide, À propos indique la version de Rollvane que vous avez, et Quitter ferme aussitôt le programme, sans enregistrer.</translation>
    </message>
    <message>
        <source>Export Video (Ctrl+E, or a right-click on the window&apos;s background) turns the roll into a film for an editing program, a stream or the web: an MP4 file, a QuickTime ProRes or WebM file whose background can be transparent for laying the credits over footage, an animated GIF, or a folder of PNG pictures. Choose the size and the frame rate, and how the roll moves: at the player&apos;s speed, fitted to a running time, or ending with the script&apos;s WAV sound. Before you start, the dialog tells you how far the roll moves in each frame and how long the film runs; the roll moves the same whole number of pixels in every frame, so it glides without shimmer or judder. A letter that no installed font can draw is named before anything is made. Cancel stops the export and leaves no file behind.</source>
        <translation>Exporter une vidéo (Ctrl+E, ou un clic droit sur le fond de la fenêtre) transforme le générique en film pour un logiciel de montage, un flux ou le web : un fichier MP4, un fichier QuickTime ProRes ou WebM dont le fond peut être transparent pour incruster le générique sur des images, un GIF animé ou un dossier d&apos;images PNG. Choisissez la taille et la cadence, et la façon dont le générique défile : à la vitesse du lecteur, ajusté à une durée, ou en finissant avec le son WAV du script. Avant de commencer, la boîte de dialogue indique de combien le générique avance à chaque image et combien de temps dure le film ; le générique avance du même nombre entier de pixels à chaque image, si bien qu&apos;il glisse sans scintillement ni saccade. Une lettre qu&apos;aucune police installée ne sait dessiner est signalée avant que rien ne soit créé. Annuler arrête l&apos;export et ne laisse aucun fichier.</translation>
    </message>
    <message>
        <source>The Settings window is where you may select attributes for your current script. They are saved with the script, so each script keeps its own speed, background and sound. The window has three sections: the scroll speed at the top left, the screen background at the top right, and the sound set-up below them.</source>
        <translation>La fenêtre Réglages permet de choisir les attributs de votre script actuel. Ils sont enregistrés avec le script : chaque script garde ainsi sa propre vitesse, son fond et son son. La fenêtre a trois parties : la vitesse de défilement en haut à gauche, le fond de l&apos;écran en haut à droite, et le réglage du son en dessous.</translation>
    </message>
    <message>
        <source>The speed runs from -10 to +10, and 0 is the normal speed. Move the scroll bar up to roll faster and down to roll slower; the arrows change the speed by one step, and a click in the bar changes it by four. The number shows the speed chosen. At 0 the roll moves up one small step every tenth of a second, gliding smoothly from one step to the next. Each step up shortens that wait, so +5 rolls twice as fast as 0 and +10 twenty times as fast; each step down lengthens it, so -10 rolls at half the normal speed.</source>
        <translation>La vitesse va de -10 à +10, et 0 est la vitesse normale. Montez la barre de défilement pour aller plus vite et descendez-la pour aller plus lentement ; les flèches changent la vitesse d&apos;un cran, et un clic dans la barre la change de quatre. Le nombre affiche la vitesse choisie. À 0, le générique monte d&apos;un petit pas tous les dixièmes de seconde, en glissant en douceur d&apos;un pas au suivant. Chaque cran vers le haut raccourcit cette attente : +5 défile deux fois plus vite que 0, et +10 vingt fois plus vite ; chaque cran vers le bas l&apos;allonge, si bien que -10 défile à la moitié de la vitesse normale.</translation>
    </message>
    <message>
        <source>Blacken puts a black screen behind the player while the script plays, hiding the desktop without closing anything on it. Normal leaves the background as it is.</source>
        <translation>Noircir place un écran noir derrière le lecteur pendant la lecture du script et masque le bureau sans rien y fermer. Normal laisse le fond tel qu&apos;il est.</translation>
    </message>
    <message>
        <source>The Sounds button lets you pick any WAV file. Its folder and name then appear under &quot;Current Sound File:&quot;, and the choice is kept even if you press Cancel; cancelling the file dialog keeps the sound you had before. The sound plays with the roll only when &quot;Activate Sounds&quot; is checked and your computer has a sound device; without one, Rollvane tells you so when you press Accept, switches the sound off and forgets the sound file.</source>
        <translation>Le bouton Sons permet de choisir n&apos;importe quel fichier WAV. Son dossier et son nom apparaissent alors sous « Fichier son actuel : », et ce choix est conservé même si vous appuyez sur Annuler ; si vous annulez la boîte de dialogue de fichier, le son précédent reste. Le son n&apos;accompagne le générique que si « Activer le son » est coché et que votre ordinateur dispose d&apos;un périphérique audio ; sinon, Rollvane vous le signale quand vous appuyez sur Accepter, coupe le son et oublie le fichier son.</translation>
    </message>
    <message>
        <source>Accept applies the speed, background and sound switch and closes the window. A roll that is running, even behind the Set-Up window, takes up the new speed at once, and switching the sound off stops a sound that is playing; a sound switched on starts with the player&apos;s next Play or Pause, and the background changes at the next Play. Cancel closes the window and leaves them as they were.</source>
        <translation>Accepter applique la vitesse, le fond et l&apos;activation du son, puis ferme la fenêtre. Un générique en cours, même derrière la fenêtre Montage, prend aussitôt la nouvelle vitesse, et couper le son arrête un son en train de jouer ; un son activé démarre à la prochaine Lecture ou Pause du lecteur, et le fond change à la prochaine Lecture. Annuler ferme la fenêtre et laisse tout comme avant.</translation>
    </message>
    <message>
        <source>When you have finished editing your script then you may want to play it back. Press Play in the Set-Up window: the player opens with your script, in all its fonts, sizes, colours and alignments, ready on its stage. You can move the player anywhere on the screen by dragging its blue curtain with the left mouse button. A double-click on the curtain takes you back to the Set-Up window while the roll and the sound carry on behind the scenes; the next Play shows the roll where it has got to. Pressing a character key (a letter, a digit, Space, Enter, Escape or Backspace) closes the player instead, and its sound with it; the next Play starts it afresh.</source>
        <translation>Quand vous avez fini de modifier votre script, vous voudrez peut-être le voir défiler. Appuyez sur Lecture dans la fenêtre Montage : le lecteur s&apos;ouvre avec votre script, dans toutes ses polices, tailles, couleurs et alignements, prêt sur sa scène. Vous pouvez déplacer le lecteur n&apos;importe où sur l&apos;écran en faisant glisser son rideau bleu avec le bouton gauche de la souris. Un double-clic sur le rideau vous ramène à la fenêtre Montage pendant que le générique et le son continuent en coulisse ; la prochaine Lecture montre le générique là où il en est. Une touche de caractère (une lettre, un chiffre, Espace, Entrée, Échap ou Retour arrière) ferme au contraire le lecteur, et son son avec lui ; la prochaine Lecture repart du début.</translation>
    </message>
    <message>
        <source>Along the bottom of the player are seven VCR buttons. Play starts the roll. Stop halts it and takes it back to the start. Pause halts the roll where it is, and a second press of Pause sets it going again. Restart rolls again from the start, Goto End jumps ahead so that the last areas of your script roll up next, and Go Back 1 area and Go Forward 1 area move the roll by one area; these four also start a halted roll. The sound starts with Play and with Pause; Pause also holds the sound where it is, and it goes on from there with the roll. Stop, Restart and Goto End stop the sound; a stopped sound starts again from its beginning. The picture beside this text names each of the buttons.</source>
        <translation>Le bas du lecteur porte sept boutons de magnétoscope. Lecture lance le générique. Arrêt l&apos;arrête et le ramène au début. Pause arrête le générique là où il est, et un second appui sur Pause le relance. Recommencer reprend le défilement depuis le début, Aller à la fin saute en avant pour que les dernières zones de votre script montent ensuite, et Reculer d&apos;une zone et Avancer d&apos;une zone déplacent le générique d&apos;une zone ; ces quatre boutons relancent aussi un générique arrêté. Le son démarre avec Lecture et avec Pause ; Pause met aussi le son en attente là où il est, et il reprend de là avec le générique. Arrêt, Recommencer et Aller à la fin arrêtent le son ; un son arrêté repart de son début. L&apos;image à côté de ce texte nomme chacun des boutons.</translation>
    </message>
</context>
<context>
    <name>rollvane::HelpTopicWindow</name>
    <message>
        <source>Areas of a credits roll</source>
        <translation>Les zones d&apos;un générique</translation>
    </message>
    <message>
        <source>A column of numbered text areas rolling upward</source>
        <translation>Une colonne de zones de texte numérotées qui défilent vers le haut</translation>
    </message>
    <message>
        <source>The Set-Up window</source>
        <translation>La fenêtre Montage</translation>
    </message>
    <message>
        <source>The editor&apos;s window with its parts named</source>
        <translation>La fenêtre de l&apos;éditeur, avec le nom de chaque partie</translation>
    </message>
    <message>
        <source>The Settings window</source>
        <translation>La fenêtre Réglages</translation>
    </message>
    <message>
        <source>The settings window with its parts named</source>
        <translation>La fenêtre des réglages, avec le nom de chaque partie</translation>
    </message>
    <message>
        <source>The player</source>
        <translation>Le lecteur</translation>
    </message>
    <message>
        <source>The player&apos;s stage and its buttons, with their names</source>
        <translation>La scène du lecteur et ses boutons, avec leur nom</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>rollvane::MediaWriter</name>
    <message>
        <source>the %1 encoder does not take %2=%3: %4</source>
        <translation>l&apos;encodeur %1 n&apos;accepte pas %2=%3 : %4</translation>
    </message>
    <message>
        <source>the file cannot be written: %1</source>
        <translation>le fichier ne peut pas être écrit : %1</translation>
    </message>
    <message>
        <source>encoding failed at the end: %1</source>
        <translation>l&apos;encodage a échoué à la fin : %1</translation>
    </message>
    <message>
        <source>out of memory for the encoder</source>
        <translation>mémoire insuffisante pour l&apos;encodeur</translation>
    </message>
    <message>
        <source>cannot make the %1 container: %2</source>
        <translation>impossible de créer le conteneur %1 : %2</translation>
    </message>
    <message>
        <source>out of memory for the output</source>
        <translation>mémoire insuffisante pour la sortie</translation>
    </message>
    <message>
        <source>this FFmpeg has no %1 encoder</source>
        <translation>ce FFmpeg n&apos;a pas d&apos;encodeur %1</translation>
    </message>
    <message>
        <source>out of memory for the video encoder</source>
        <translation>mémoire insuffisante pour l&apos;encodeur vidéo</translation>
    </message>
    <message>
        <source>the %1 encoder refuses %2x%3 at %4 fps: %5</source>
        <translation>l&apos;encodeur %1 refuse %2x%3 à %4 i/s : %5</translation>
    </message>
    <message>
        <source>out of memory for the video stream</source>
        <translation>mémoire insuffisante pour le flux vidéo</translation>
    </message>
    <message>
        <source>cannot describe the video stream: %1</source>
        <translation>impossible de décrire le flux vidéo : %1</translation>
    </message>
    <message>
        <source>out of memory for the sound encoder</source>
        <translation>mémoire insuffisante pour l&apos;encodeur audio</translation>
    </message>
    <message>
        <source>the %1 encoder refuses the sound: %2</source>
        <translation>l&apos;encodeur %1 refuse le son : %2</translation>
    </message>
    <message>
        <source>out of memory for the sound stream</source>
        <translation>mémoire insuffisante pour le flux audio</translation>
    </message>
    <message>
        <source>cannot describe the sound stream: %1</source>
        <translation>impossible de décrire le flux audio : %1</translation>
    </message>
    <message>
        <source>out of memory for the sound</source>
        <translation>mémoire insuffisante pour le son</translation>
    </message>
    <message>
        <source>encoding failed: %1</source>
        <translation>l&apos;encodage a échoué : %1</translation>
    </message>
    <message>
        <source>encoding the sound failed: %1</source>
        <translation>l&apos;encodage du son a échoué : %1</translation>
    </message>
    <message>
        <source>encoding frame %1 failed: %2</source>
        <translation>l&apos;encodage de l&apos;image %1 a échoué : %2</translation>
    </message>
    <message>
        <source>image %1 cannot be written: %2</source>
        <translation>l&apos;image %1 ne peut pas être écrite : %2</translation>
    </message>
</context>
<context>
    <name>rollvane::ModuleLibrary</name>
    <message>
        <source>%1 is of another version</source>
        <translation>%1 est d&apos;une autre version</translation>
    </message>
    <message>
        <source>%1 cannot be loaded</source>
        <translation>impossible de charger %1</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>the export module</source>
        <translation>le module d&apos;export</translation>
    </message>
    <message>
        <source>the presentation module</source>
        <translation>le module de projection</translation>
    </message>
    <message>
        <source>the sound module</source>
        <translation>le module son</translation>
    </message>
    <message>
        <source>, sound is off</source>
        <translation>, le son est coupé</translation>
    </message>
</context>
<context>
    <name>rollvane::Presentation</name>
    <message>
        <source>Speed %1</source>
        <translation>Vitesse %1</translation>
    </message>
</context>
<context>
    <name>rollvane::Presenter</name>
    <message>
        <source>no OpenGL on this display</source>
        <translation>pas d&apos;OpenGL sur cet affichage</translation>
    </message>
    <message>
        <source>OpenGL on this display is drawn in software (%1)</source>
        <translation>sur cet affichage, OpenGL est rendu par logiciel (%1)</translation>
    </message>
    <message>
        <source>; presenting with raster drawing, paced by the window system instead of the display&apos;s refresh</source>
        <translation> ; projection en dessin matriciel, cadencée par le système de fenêtres et non par le rafraîchissement de l&apos;écran</translation>
    </message>
</context>
<context>
    <name>rollvane::ScreenChoice</name>
    <message>
        <source>screen</source>
        <translation>écran</translation>
    </message>
    <message>
        <source>there is no screen to present on</source>
        <translation>il n&apos;y a aucun écran sur lequel projeter</translation>
    </message>
    <message>
        <source>there is no screen %1; this display has %2 (%3)</source>
        <translation>il n&apos;y a pas d&apos;écran %1 ; cet affichage a %2 (%3)</translation>
    </message>
    <message>
        <source>one screen</source>
        <translation>un seul écran</translation>
    </message>
    <message>
        <source>%1 screens</source>
        <translation>%1 écrans</translation>
    </message>
</context>
<context>
    <name>rollvane::ScriptFile</name>
    <message>
        <source>area %1 %2</source>
        <translation>zone %1 %2</translation>
    </message>
    <message>
        <source>the field is empty where a number was expected</source>
        <translation>le champ est vide là où un nombre était attendu</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>%1 does not fit a %2-bit number</source>
        <translation>%1 ne tient pas dans un nombre de %2 bits</translation>
    </message>
    <message>
        <source>the file ends inside the quoted text of record %1 (%2)</source>
        <translation>le fichier se termine au milieu du texte entre guillemets de l&apos;enregistrement %1 (%2)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file ends at record %1 (%2); %3 records were expected</source>
        <translation>le fichier s&apos;arrête à l&apos;enregistrement %1 (%2) ; %3 enregistrements étaient attendus</translation>
    </message>
    <message>
        <source>record %1 (%2): %3</source>
        <translation>enregistrement %1 (%2) : %3</translation>
    </message>
    <message>
        <source>record 1 (AreaCount): %1 is outside 1..%2</source>
        <translation>enregistrement 1 (AreaCount) : %1 est hors de 1..%2</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; a script file is at most %2 bytes</source>
        <translation>le fichier fait %1 octets ; un fichier script fait au plus %2 octets</translation>
    </message>
    <message>
        <source>%1 holds %2, which a script file cannot store</source>
        <translation>%1 contient %2, qu&apos;un fichier script ne peut pas enregistrer</translation>
    </message>
    <message>
        <source>a double quote (&quot;)</source>
        <translation>un guillemet droit (&quot;)</translation>
    </message>
    <message>
        <source>a broken character (a lone UTF-16 surrogate)</source>
        <translation>un caractère cassé (un demi-code UTF-16 isolé)</translation>
    </message>
    <message>
        <source>the sound file path</source>
        <translation>le chemin du fichier son</translation>
    </message>
    <message>
        <source>area %1: its text</source>
        <translation>zone %1 : son texte</translation>
    </message>
    <message>
        <source>area %1: its font name</source>
        <translation>zone %1 : le nom de sa police</translation>
    </message>
    <message>
        <source>the file is not UTF-8, and Windows-1252 text cannot be converted on this system</source>
        <translation>le fichier n&apos;est pas en UTF-8, et du texte Windows-1252 ne peut pas être converti sur ce système</translation>
    </message>
    <message>
        <source>AreaCount %1 is outside 1..%2; a script file holds 1 to %2 areas</source>
        <translation>AreaCount %1 est hors de 1..%2 ; un fichier script contient de 1 à %2 zones</translation>
    </message>
    <message>
        <source>the script would take %1 bytes; a script file is at most %2 bytes, so shorten its texts</source>
        <translation>le script prendrait %1 octets ; un fichier script fait au plus %2 octets, raccourcissez donc ses textes</translation>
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
        <translation>un booléen</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>une chaîne</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>un tableau</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>un objet</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>rien</translation>
    </message>
    <message>
        <source>missing member &quot;%1&quot;</source>
        <translation>le membre « %1 » manque</translation>
    </message>
    <message>
        <source>%1: missing member &quot;%2&quot;</source>
        <translation>%1 : le membre « %2 » manque</translation>
    </message>
    <message>
        <source>expected an integer, found %1</source>
        <translation>un entier était attendu, trouvé %1</translation>
    </message>
    <message>
        <source>%1 is not an integer</source>
        <translation>%1 n&apos;est pas un entier</translation>
    </message>
    <message>
        <source>%1 does not fit a %2-bit number</source>
        <translation>%1 ne tient pas dans un nombre de %2 bits</translation>
    </message>
    <message>
        <source>expected a string, found %1</source>
        <translation>une chaîne était attendue, trouvé %1</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; a script in JSON is at most %2 bytes</source>
        <translation>le fichier fait %1 octets ; un script en JSON fait au plus %2 octets</translation>
    </message>
    <message>
        <source>not valid JSON: %1 at byte %2</source>
        <translation>JSON invalide : %1 à l&apos;octet %2</translation>
    </message>
    <message>
        <source>the JSON document is not an object</source>
        <translation>le document JSON n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>AreaCount: %1 is outside 1..%2</source>
        <translation>AreaCount : %1 est hors de 1..%2</translation>
    </message>
    <message>
        <source>Areas: expected an array, found %1</source>
        <translation>Areas : un tableau était attendu, trouvé %1</translation>
    </message>
    <message>
        <source>Areas: holds %1 areas, but AreaCount is %2</source>
        <translation>Areas : contient %1 zones, mais AreaCount vaut %2</translation>
    </message>
    <message>
        <source>%1: expected an object, found %2</source>
        <translation>%1 : un objet était attendu, trouvé %2</translation>
    </message>
    <message>
        <source>AreaCount %1 is outside 1..%2</source>
        <translation>AreaCount %1 est hors de 1..%2</translation>
    </message>
    <message>
        <source>the script would take %1 bytes of JSON; a script in JSON is at most %2 bytes, so shorten its texts</source>
        <translation>le script prendrait %1 octets de JSON ; un script en JSON fait au plus %2 octets, raccourcissez donc ses textes</translation>
    </message>
</context>
<context>
    <name>rollvane::ScriptLoader</name>
    <message>
        <source>closed: the program was started without it</source>
        <translation>fermée : le programme a été lancé sans elle</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>illisible : %1</translation>
    </message>
    <message>
        <source>the file cannot be read: %1</source>
        <translation>le fichier ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>a script in JSON</source>
        <translation>un script en JSON</translation>
    </message>
    <message>
        <source>a script file</source>
        <translation>un fichier script</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; %2 is at most %3 bytes</source>
        <translation>le fichier fait %1 octets ; %2 fait au plus %3 octets</translation>
    </message>
    <message>
        <source>more than %1 bytes; %2 is at most %1 bytes</source>
        <translation>plus de %1 octets ; %2 fait au plus %1 octets</translation>
    </message>
    <message>
        <source>the file holds more than %1 bytes; %2 is at most %1 bytes</source>
        <translation>le fichier contient plus de %1 octets ; %2 fait au plus %1 octets</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrée standard</translation>
    </message>
    <message>
        <source>SoundFile: the sound file name is not valid UTF-8 (a lone surrogate)</source>
        <translation>SoundFile : le nom du fichier son n&apos;est pas de l&apos;UTF-8 valide (un demi-code isolé)</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>impossible d&apos;y écrire : %1</translation>
    </message>
</context>
<context>
    <name>rollvane::ScrollWindow</name>
    <message>
        <source>Stage</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>A theatre stage with curtains: drag it to move the player, double-click the curtain to go back to the editor</source>
        <translation>Une scène de théâtre avec rideau : faites-la glisser pour déplacer le lecteur, double-cliquez sur le rideau pour revenir à l&apos;éditeur</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Écran</translation>
    </message>
    <message>
        <source>The stage&apos;s screen, where the credits roll</source>
        <translation>L&apos;écran de la scène, où défile le générique</translation>
    </message>
    <message>
        <source>Player buttons</source>
        <translation>Boutons du lecteur</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Recommencer</translation>
    </message>
    <message>
        <source>Goto End</source>
        <translation>Aller à la fin</translation>
    </message>
    <message>
        <source>Go Back 1 area</source>
        <translation>Reculer d&apos;une zone</translation>
    </message>
    <message>
        <source>Go Forward 1 area</source>
        <translation>Avancer d&apos;une zone</translation>
    </message>
    <message>
        <source>Green triangle: runs the roll, with its sound</source>
        <translation>Triangle vert : lance le générique, avec son son</translation>
    </message>
    <message>
        <source>Red square: halts the roll and puts it back to its start</source>
        <translation>Carré rouge : arrête le générique et le ramène au début</translation>
    </message>
    <message>
        <source>Two blue bars: halts the roll, or runs it again when halted</source>
        <translation>Deux barres bleues : arrête le générique, ou le relance s&apos;il est arrêté</translation>
    </message>
    <message>
        <source>Bar and triangle pointing left: runs the roll from its start</source>
        <translation>Barre et triangle vers la gauche : relance le générique depuis le début</translation>
    </message>
    <message>
        <source>Triangle pointing right and bar: runs the roll from its end</source>
        <translation>Triangle vers la droite et barre : lance le générique à partir de la fin</translation>
    </message>
    <message>
        <source>Two triangles pointing left: moves the roll back by one area</source>
        <translation>Deux triangles vers la gauche : recule le générique d&apos;une zone</translation>
    </message>
    <message>
        <source>Two triangles pointing right: moves the roll on by one area</source>
        <translation>Deux triangles vers la droite : avance le générique d&apos;une zone</translation>
    </message>
</context>
<context>
    <name>rollvane::SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Set Scroll Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>From -10, slowest, to +10, fastest</source>
        <translation>De -10, le plus lent, à +10, le plus rapide</translation>
    </message>
    <message>
        <source>Up is faster</source>
        <translation>Vers le haut, plus vite</translation>
    </message>
    <message>
        <source>Set Screen Background</source>
        <translation>Fond de l&apos;écran</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blacken</source>
        <translation>Noircir</translation>
    </message>
    <message>
        <source>Sound Set-Up</source>
        <translation>Réglage du son</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Chooses the WAV file to play with the roll</source>
        <translation>Choisit le fichier WAV joué avec le générique</translation>
    </message>
    <message>
        <source>Activate Sounds</source>
        <translation>Activer le son</translation>
    </message>
    <message>
        <source>Current Sound File:</source>
        <translation>Fichier son actuel :</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Speed </source>
        <translation>Vitesse </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Load WAV File</source>
        <translation>Ouvrir un fichier WAV</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|wav Files (*.wav)|*.wav</source>
        <translation>Tous les fichiers (*.*)|*.*|Fichiers WAV (*.wav)|*.wav</translation>
    </message>
    <message>
        <source>No Sound Card has been detected...Unable to allow sound selection.</source>
        <translation>Aucune carte son n&apos;a été détectée...Impossible de choisir un son.</translation>
    </message>
    <message>
        <source>The sound file was not changed.

%1: the name is not valid UTF-8.</source>
        <translation>Le fichier son n&apos;a pas été changé.

%1 : le nom n&apos;est pas de l&apos;UTF-8 valide.</translation>
    </message>
</context>
<context>
    <name>rollvane::SetupWindow</name>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Do You want to cancel current script and start a new one?</source>
        <translation>Voulez-vous abandonner le script actuel et en commencer un nouveau ?</translation>
    </message>
    <message>
        <source>Set-Up</source>
        <translation>Montage</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Area text</source>
        <translation>Texte de la zone</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Typeface, size, styles and colour of the area&apos;s text</source>
        <translation>Police, taille, styles et couleur du texte de la zone</translation>
    </message>
    <message>
        <source>Area navigation</source>
        <translation>Navigation dans les zones</translation>
    </message>
    <message>
        <source>First area (Alt+Home), previous area (Alt+Page Up), next area (Alt+Page Down), last area (Alt+End)</source>
        <translation>Première zone (Alt+Début), zone précédente (Alt+Page préc.), zone suivante (Alt+Page suiv.), dernière zone (Alt+Fin)</translation>
    </message>
    <message>
        <source>First, previous, next and last area</source>
        <translation>Première, précédente, suivante et dernière zone</translation>
    </message>
    <message>
        <source>First area</source>
        <translation>Première zone</translation>
    </message>
    <message>
        <source>Previous area</source>
        <translation>Zone précédente</translation>
    </message>
    <message>
        <source>Next area</source>
        <translation>Zone suivante</translation>
    </message>
    <message>
        <source>Last area</source>
        <translation>Dernière zone</translation>
    </message>
    <message>
        <source>Shows area 1 (Alt+Home)</source>
        <translation>Affiche la zone 1 (Alt+Début)</translation>
    </message>
    <message>
        <source>Keeps the text and shows the area before this one (Alt+Page Up)</source>
        <translation>Garde le texte et affiche la zone précédente (Alt+Page préc.)</translation>
    </message>
    <message>
        <source>Keeps the text and shows the next area (Alt+Page Down)</source>
        <translation>Garde le texte et affiche la zone suivante (Alt+Page suiv.)</translation>
    </message>
    <message>
        <source>Shows the last area in use (Alt+End)</source>
        <translation>Affiche la dernière zone utilisée (Alt+Fin)</translation>
    </message>
    <message>
        <source>Current File:</source>
        <translation>Fichier actuel :</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sauver</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Export Video…</source>
        <translation>Exporter une vidéo…</translation>
    </message>
    <message>
        <source>Present Full Screen</source>
        <translation>Projeter en plein écran</translation>
    </message>
    <message>
        <source>Save Script File</source>
        <translation>Enregistrer le script</translation>
    </message>
    <message>
        <source>Load Script File</source>
        <translation>Ouvrir un script</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|rvs Files (*.rvs)|*.rvs</source>
        <translation>Tous les fichiers (*.*)|*.*|Fichiers RVS (*.rvs)|*.rvs</translation>
    </message>
    <message>
        <source>The script could not be saved to %1.

%2</source>
        <translation>Le script n&apos;a pas pu être enregistré dans %1.

%2</translation>
    </message>
    <message>
        <source>The roll could not be exported to %1.

%2</source>
        <translation>Le générique n&apos;a pas pu être exporté vers %1.

%2</translation>
    </message>
    <message>
        <source>The script could not be loaded from %1.

%2</source>
        <translation>Le script n&apos;a pas pu être ouvert depuis %1.

%2</translation>
    </message>
    <message>
        <source>The script could not be saved.

%1: the name is not valid UTF-8.</source>
        <translation>Le script n&apos;a pas pu être enregistré.

%1 : le nom n&apos;est pas de l&apos;UTF-8 valide.</translation>
    </message>
    <message>
        <source>The script could not be loaded.

%1: the name is not valid UTF-8.</source>
        <translation>Le script n&apos;a pas pu être ouvert.

%1 : le nom n&apos;est pas de l&apos;UTF-8 valide.</translation>
    </message>
</context>
<context>
    <name>rollvane::SoundReader</name>
    <message>
        <source>the sound file %1</source>
        <translation>le fichier son %1</translation>
    </message>
    <message>
        <source>the sound of %1</source>
        <translation>le son de %1</translation>
    </message>
    <message>
        <source>is damaged: its &quot;%1&quot; chunk claims %2 bytes, more than the file holds</source>
        <translation>est endommagé : son bloc « %1 » annonce %2 octets, plus que le fichier n&apos;en contient</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>n&apos;existe pas</translation>
    </message>
    <message>
        <source>is not a sound file</source>
        <translation>n&apos;est pas un fichier son</translation>
    </message>
    <message>
        <source>out of memory for the sound</source>
        <translation>mémoire insuffisante pour le son</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>est illisible : %1</translation>
    </message>
    <message>
        <source>has a sample rate of %1 Hz; a sound has 8000 to 384000 Hz</source>
        <translation>a une fréquence d&apos;échantillonnage de %1 Hz ; un son a de 8000 à 384000 Hz</translation>
    </message>
    <message>
        <source>has %1 channels; a sound has 1 to %2</source>
        <translation>a %1 canaux ; un son en a de 1 à %2</translation>
    </message>
    <message>
        <source>holds no sound</source>
        <translation>ne contient aucun son</translation>
    </message>
    <message>
        <source>cannot be decoded</source>
        <translation>ne peut pas être décodé</translation>
    </message>
    <message>
        <source>cannot be converted</source>
        <translation>ne peut pas être converti</translation>
    </message>
    <message>
        <source>cannot be decoded: %1</source>
        <translation>ne peut pas être décodé : %1</translation>
    </message>
</context>
<context>
    <name>rollvane::TemporaryOutput</name>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>le dossier %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written: %2</source>
        <translation>impossible d&apos;écrire dans le dossier %1 : %2</translation>
    </message>
    <message>
        <source>the output is %1 (%2): exporting would replace it</source>
        <translation>la sortie est %1 (%2) : l&apos;export remplacerait ce fichier</translation>
    </message>
    <message>
        <source>%1 is there already, and a new sequence would mix with the old one: choose another name or an empty folder</source>
        <translation>%1 existe déjà, et une nouvelle séquence se mélangerait à l&apos;ancienne : choisissez un autre nom ou un dossier vide</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; name the folder itself</source>
        <translation>%1 est un lien symbolique ; indiquez le dossier lui-même</translation>
    </message>
    <message>
        <source>%1 already exists and is not an empty folder</source>
        <translation>%1 existe déjà et n&apos;est pas un dossier vide</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>impossible d&apos;écrire dans %1 : %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d&apos;écrire %1</translation>
    </message>
    <message>
        <source>cannot rename the finished file to %1</source>
        <translation>impossible de renommer le fichier terminé en %1</translation>
    </message>
    <message>
        <source>cannot rename the finished folder to %1</source>
        <translation>impossible de renommer le dossier terminé en %1</translation>
    </message>
    <message>
        <source>cannot move the finished image to %1</source>
        <translation>impossible de déplacer l&apos;image terminée vers %1</translation>
    </message>
</context>
<context>
    <name>rollvane::WavePlayer</name>
    <message>
        <source>no sound output device</source>
        <translation>aucun périphérique de sortie son</translation>
    </message>
    <message>
        <source>the sound output cannot be opened</source>
        <translation>la sortie son ne peut pas être ouverte</translation>
    </message>
    <message>
        <source>the sound output failed: %1</source>
        <translation>la sortie son a échoué : %1</translation>
    </message>
    <message>
        <source>%1, not a sound file</source>
        <translation>%1, pas un fichier son</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>not readable</source>
        <translation>illisible</translation>
    </message>
    <message>
        <source>no sound system</source>
        <translation>pas de système son</translation>
    </message>
    <message>
        <source>sound file &quot;%1&quot;: %2</source>
        <translation>fichier son « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>rollvane::WholeFile</name>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>un tube nommé (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un périphérique caractère</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un périphérique bloc</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the name is a folder, not a file</source>
        <translation>le nom est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>the name is not a regular file</source>
        <translation>le nom n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the name is %1, not a regular file</source>
        <translation>le nom est %1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file cannot be written: %1</source>
        <translation>impossible d&apos;écrire le fichier : %1</translation>
    </message>
    <message>
        <source>the folder the file is in cannot be written: %1</source>
        <translation>impossible d&apos;écrire dans le dossier du fichier : %1</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>aucun nom de fichier n&apos;a été donné</translation>
    </message>
    <message>
        <source>the file cannot be opened: %1</source>
        <translation>le fichier ne peut pas être ouvert : %1</translation>
    </message>
    <message>
        <source>the name leads through a symbolic link to %1, which is not valid UTF-8</source>
        <translation>le nom mène par un lien symbolique à %1, qui n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>the file cannot be written: %1; it was being rewritten in place and may now be incomplete</source>
        <translation>impossible d&apos;écrire le fichier : %1 ; il était réécrit sur place et peut maintenant être incomplet</translation>
    </message>
</context>
<context>
    <name>rollvane::WindowPictures</name>
    <message>
        <source>Area heading</source>
        <translation>Titre de zone</translation>
    </message>
    <message>
        <source>Script text</source>
        <translation>Texte du script</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Area buttons</source>
        <translation>Boutons de zone</translation>
    </message>
    <message>
        <source>Current file</source>
        <translation>Fichier actuel</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Speed bar</source>
        <translation>Barre de vitesse</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Sound on/off</source>
        <translation>Son oui/non</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Fichier son</translation>
    </message>
    <message>
        <source>Accept / Cancel</source>
        <translation>Accepter / Annuler</translation>
    </message>
    <message>
        <source>Curtain</source>
        <translation>Rideau</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Écran</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Goto End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Go Back 1 area</source>
        <translation>Zone préc.</translation>
    </message>
    <message>
        <source>Go Forward 1 area</source>
        <translation>Zone suiv.</translation>
    </message>
</context>
</TS>
