<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>App</name>
    <message>
        <source>Dunmoral Software</source>
        <translation>Dunmoral Software</translation>
    </message>
    <message>
        <source>Some Cookie Information:</source>
        <translation>Einiges über Cookies:</translation>
    </message>
    <message>
        <source>Notes found on where you&apos;ve been:</source>
        <translation>Notizen darüber, wo Sie waren:</translation>
    </message>
    <message>
        <source>Crumbsweep banner</source>
        <translation>Crumbsweep-Banner</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Search Drives Now</source>
        <translation>Laufwerke jetzt &amp;durchsuchen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Cutting Options</source>
        <translation>&amp;Löschoptionen</translation>
    </message>
    <message>
        <source>&amp;Cut Cookies Now</source>
        <translation>Cookies jetzt &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Auto-Cut Cookies on Startup</source>
        <translation>Cookies beim &amp;Start löschen</translation>
    </message>
    <message>
        <source>&amp;Scheduled Cutting</source>
        <translation>&amp;Zeitgesteuert löschen</translation>
    </message>
    <message>
        <source>Sites to &amp;Keep…</source>
        <translation>&amp;Websites behalten…</translation>
    </message>
    <message>
        <source>&amp;Browser</source>
        <translation>&amp;Browser</translation>
    </message>
    <message>
        <source>Navigator &amp;1</source>
        <translation>Navigator &amp;1</translation>
    </message>
    <message>
        <source>Navigator &amp;2</source>
        <translation>Navigator &amp;2</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Dunmoral Software</source>
        <translation>&amp;Dunmoral Software</translation>
    </message>
    <message>
        <source>&amp;Keep This Site</source>
        <translation>Diese Website &amp;behalten</translation>
    </message>
    <message>
        <source>Cookie(s) found.</source>
        <translation>Cookie(s) gefunden.</translation>
    </message>
    <message>
        <source>Starting Crumbsweep</source>
        <translation>Der Start von Crumbsweep</translation>
    </message>
    <message>
        <source>Scheduled cutting</source>
        <translation>Das zeitgesteuerte Löschen</translation>
    </message>
    <message>
        <source>Blinking the search hint</source>
        <translation>Das Blinken des Suchhinweises</translation>
    </message>
    <message>
        <source>A &apos;Cookie&apos; or Client-side persistent information is (aside from the obvious, tasty morsel) data that is stored on your computer&apos;s hard-drive, and is placed there by your browser at the request of a web site.  The site asks your browser to keep a small piece of information about you, so that the next time you visit it knows something about you already.  Any web site you connect to can read this information, and that is the security concern for many people.</source>
        <translation>Ein „Cookie“ oder eine clientseitig dauerhaft gespeicherte Information ist (abgesehen vom naheliegenden, leckeren Keks) eine Angabe, die auf der Festplatte Ihres Computers gespeichert wird, abgelegt von Ihrem Browser auf Wunsch einer Website.  Die Website bittet Ihren Browser, ein kleines Stück Information über Sie aufzubewahren, damit sie beim nächsten Besuch schon etwas über Sie weiß.  Jede Website, mit der Sie sich verbinden, kann diese Information lesen, und genau das bereitet vielen Menschen Sorgen um ihre Sicherheit.</translation>
    </message>
    <message>
        <source>In all fairness, Cookies appear to have been made by web browser manufacturers in order to make your browsing experience more efficient.  But information like this is easily turned into money, so the draw to use it as marketing information about your preferences and interests is very strong.</source>
        <translation>Fairerweise muss man sagen, dass die Browserhersteller Cookies offenbar geschaffen haben, um Ihnen das Surfen zu erleichtern.  Doch solche Informationen lassen sich leicht zu Geld machen, und so ist die Versuchung sehr groß, sie als Marketingdaten über Ihre Vorlieben und Interessen zu nutzen.</translation>
    </message>
    <message>
        <source>This is a somewhat benign use, but there are many uses for this information which are much less so.  If you are concerned about this breach of privacy, the best remedy is simply to cut the cookies that are stored on your computer.  That is what Crumbsweep does, and it also shows you, to some extent, what the information was.</source>
        <translation>Das ist noch eine recht harmlose Verwendung, doch diese Informationen lassen sich auch für weit weniger harmlose Zwecke nutzen.  Wenn Ihnen dieser Eingriff in Ihre Privatsphäre Sorgen macht, hilft am besten, die auf Ihrem Computer gespeicherten Cookies einfach zu löschen.  Genau das tut Crumbsweep, und es zeigt Ihnen außerdem bis zu einem gewissen Grad, welche Informationen es waren.</translation>
    </message>
    <message>
        <source>Your registry has pointed to some cookies.  If the registry<byte value="xd"/>is correct then this should suffice.  However, you may<byte value="xd"/>wish to have Crumbsweep search the drives thoroughly.<byte value="xd"/>To do this, choose &apos;Search Drives Now&apos; from the &apos;File&apos; menu.</source>
        <translation>Ihre Registry hat auf einige Cookies verwiesen.  Stimmt die<byte value="xd"/>Registry, sollte das genügen.  Vielleicht möchten Sie die<byte value="xd"/>Laufwerke aber von Crumbsweep gründlich durchsuchen lassen.<byte value="xd"/>Wählen Sie dazu „Laufwerke jetzt durchsuchen“ im Menü „Datei“.</translation>
    </message>
    <message>
        <source>Welcome!<byte value="xd"/><byte value="xd"/>Crumbsweep will now search your drive for &apos;Cookies&apos;.<byte value="xd"/>As this may take a bit of time, we have taken the liberty<byte value="xd"/>of including a description of Cookies, and some<byte value="xd"/>information on them.<byte value="xd"/><byte value="xd"/>It is in the lower scroll box.</source>
        <translation>Willkommen!<byte value="xd"/><byte value="xd"/>Crumbsweep durchsucht jetzt Ihr Laufwerk nach „Cookies“.<byte value="xd"/>Da das eine Weile dauern kann, haben wir uns erlaubt,<byte value="xd"/>eine Beschreibung der Cookies und einige Informationen<byte value="xd"/>über sie beizufügen.<byte value="xd"/><byte value="xd"/>Sie steht im unteren Textfeld.</translation>
    </message>
    <message>
        <source>The folder Crumbsweep was started from cannot be read, so the cookie files it finds and its preferences cannot be kept.</source>
        <translation>Der Ordner, in dem Crumbsweep gestartet wurde, ist nicht lesbar; die gefundenen Cookie-Dateien und die Einstellungen können daher nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Thank you for using Crumbsweep!<byte value="xd"/>Crumbsweep is made by Dunmoral Software.<byte value="xd"/><byte value="xd"/>Please feel free to get in touch at any time with reports<byte value="xd"/>of faults, suggestions, or new orders.<byte value="xd"/><byte value="xd"/>crumbsweep@dunmoral.example<byte value="xd"/>or<byte value="xd"/>https://dunmoral.example/crumbsweep<byte value="xd"/><byte value="xd"/>Dunmoral Software, 12 Biscuit Lane<byte value="xd"/>           Crumbleton CR1 2SW<byte value="xd"/>           Nowhereshire</source>
        <translation>Danke, dass Sie Crumbsweep verwenden!<byte value="xd"/>Crumbsweep wird von Dunmoral Software hergestellt.<byte value="xd"/><byte value="xd"/>Schreiben Sie uns jederzeit gern, ob Sie einen Fehler<byte value="xd"/>melden, einen Vorschlag machen oder etwas bestellen möchten.<byte value="xd"/><byte value="xd"/>crumbsweep@dunmoral.example<byte value="xd"/>oder<byte value="xd"/>https://dunmoral.example/crumbsweep<byte value="xd"/><byte value="xd"/>Dunmoral Software, 12 Biscuit Lane<byte value="xd"/>           Crumbleton CR1 2SW<byte value="xd"/>           Nowhereshire</translation>
    </message>
    <message>
        <source>Crumbsweep cannot keep its files in %1: %2.</source>
        <translation>Crumbsweep kann seine Dateien nicht in %1 ablegen: %2.</translation>
    </message>
    <message>
        <source>Crumbsweep cannot keep its files: %1.</source>
        <translation>Crumbsweep kann seine Dateien nicht ablegen: %1.</translation>
    </message>
    <message>
        <source>%1 (crumbsweep --help says how to use it)</source>
        <translation>%1 (crumbsweep --help erklärt den Aufruf)</translation>
    </message>
    <message>
        <source>Usage: crumbsweep [--autostart] [--data-folder DIR | --desktop] [--]
       crumbsweep --list | --cut [--data-folder DIR | --desktop] [--]
       crumbsweep --help | --version

Finds the cookie files on the drives you pick, shows the sites they name and
deletes them. Crumbsweep keeps the list of cookie files it knows (Paths.txt)
and its preferences (CPrefs.txt) in the folder it is started from, unless an
option chooses another.

Options:
  --list             print, without a window, what a cut would do; deletes
                     nothing
  --cut              cut once without a window, as scheduled cutting does, and
                     print what became of each file, then &quot;N files deleted&quot;
                     (&quot;, M rewritten&quot; when a keep list made it rewrite M)
  --data-folder DIR  keep the files in DIR, made if missing (--list and --cut
                     leave a missing one unmade: nothing is known there)
  --desktop          keep them in $XDG_DATA_HOME/crumbsweep
                     (~/.local/share/crumbsweep); the menu entry uses this
  --autostart        start the window minimised, as at log-in: the start-up
                     cut says what it did in a desktop notification instead of
                     a box (a box when the desktop shows no notifications)
  -h, --help         show this text and end
  --version          show the version and end
  --                 end of the options (no argument may follow)

A window started on a data folder that a window already uses brings that
window to the front and ends.

--list and --cut print one line per file: STATE&lt;TAB&gt;PATH&lt;TAB&gt;SITES, PATH the
file&apos;s own path, SITES its distinct sites separated by blanks. STATE is cut
(read, then deleted), delete (a .dat file of the browser cookie folder),
missing, unreadable (passed over; or where the cut stops: then the last
line), pattern (a stored wildcard), rewrite or keep (a keep list, Keep.txt,
keeps some of its cookies: SITES are taken out, or for keep the file is left
whole; a fourth field, KEPT, names the sites kept), in-use (a running
browser&apos;s store: not read, the last line) or, for --cut, failed (read but
not deleted or rewritten; the last line). Control bytes, backslashes and
bytes that are not UTF-8 are escaped (\t \r \n \\ \xHH; a blank in a site
is \x20).

Exit status:
  0  done
  1  a cookie file could not be cut (a browser holds it), the list Paths.txt
     cannot be read or none of its paths loads, the data folder cannot be
     used, or no window can be opened (no reachable display)
  2  the options are wrong
  3  no cookie file is known yet (no Paths.txt, or an empty one): search
     from the window first
  4  a window or another cut is using the data folder; nothing was cut

See crumbsweep(1).
</source>
        <translation>Aufruf: crumbsweep [--autostart] [--data-folder ORDNER | --desktop] [--]
        crumbsweep --list | --cut [--data-folder ORDNER | --desktop] [--]
        crumbsweep --help | --version

Findet die Cookie-Dateien auf den Laufwerken Ihrer Wahl, zeigt die Websites,
die sie nennen, und löscht sie. Crumbsweep legt die Liste der Cookie-Dateien,
die es kennt (Paths.txt), und seine Einstellungen (CPrefs.txt) in dem Ordner
ab, in dem es gestartet wird, sofern keine Option einen anderen wählt.

Optionen:
  --list                ohne Fenster ausgeben, was ein Löschlauf täte; löscht
                        nichts
  --cut                 einmal ohne Fenster löschen, wie das zeitgesteuerte
                        Löschen, und ausgeben, was aus jeder Datei wurde, dann
                        &quot;N files deleted&quot; (&quot;, M rewritten&quot;, wenn eine Liste
                        zu behaltender Websites M Dateien umschreiben ließ)
  --data-folder ORDNER  die Dateien in ORDNER ablegen, der bei Bedarf angelegt
                        wird (--list und --cut legen ihn nicht an: dort ist
                        noch nichts bekannt)
  --desktop             sie in $XDG_DATA_HOME/crumbsweep ablegen
                        (~/.local/share/crumbsweep); so tut es der Menüeintrag
  --autostart           das Fenster minimiert starten, wie bei der Anmeldung:
                        Der Löschlauf beim Start meldet sein Ergebnis in einer
                        Desktop-Benachrichtigung statt in einem Meldungsfenster
                        (im Meldungsfenster, wenn der Desktop keine
                        Benachrichtigungen zeigt)
  -h, --help            diesen Text zeigen und beenden
  --version             die Version zeigen und beenden
  --                    Ende der Optionen (danach darf kein Argument folgen)

Ein Fenster, das für einen Datenordner gestartet wird, den schon ein Fenster
verwendet, holt jenes Fenster nach vorn und beendet sich.

--list und --cut geben je Datei eine Zeile aus: STATE&lt;TAB&gt;PATH&lt;TAB&gt;SITES, mit
PATH dem Pfad der Datei selbst und SITES ihren verschiedenen Websites, durch
Leerzeichen getrennt. STATE ist cut (gelesen, dann gelöscht), delete (eine
.dat-Datei des Cookie-Ordners des Browsers), missing (fehlt), unreadable
(übergangen; oder wo der Löschlauf anhält: dann die letzte Zeile), pattern
(ein gespeichertes Suchmuster), rewrite oder keep (eine Liste zu behaltender
Websites, Keep.txt, behält einige ihrer Cookies: Die SITES werden entfernt,
bei keep bleibt die Datei ganz; ein viertes Feld, KEPT, nennt die behaltenen
Websites), in-use (der Speicher eines laufenden Browsers: nicht gelesen, die
letzte Zeile) oder, bei --cut, failed (gelesen, aber nicht gelöscht oder
umgeschrieben; die letzte Zeile). Steuerbytes, Backslashes und Bytes, die kein
UTF-8 sind, werden maskiert (\t \r \n \\ \xHH; ein Leerzeichen in einer
Website wird \x20).

Exit-Status:
  0  erledigt
  1  eine Cookie-Datei konnte nicht gelöscht werden (ein Browser hält sie), die
     Liste Paths.txt ist nicht lesbar oder keiner ihrer Pfade lädt, der
     Datenordner ist nicht verwendbar, oder es lässt sich kein Fenster öffnen
     (keine erreichbare Anzeige)
  2  die Optionen sind falsch
  3  noch keine Cookie-Datei bekannt (keine Paths.txt oder eine leere): zuerst
     im Fenster suchen
  4  ein Fenster oder ein anderer Löschlauf verwendet den Datenordner; es wurde
     nichts gelöscht

Siehe crumbsweep(1).
</translation>
    </message>
</context>
<context>
    <name>Cutting</name>
    <message>
        <source>Cookies have been &apos;cut&apos;.</source>
        <translation>Die Cookies wurden gelöscht.</translation>
    </message>
    <message>
        <source>No Cookies to cut in the previous cookie file locations.</source>
        <translation>An den bisherigen Orten der Cookie-Dateien gibt es keine Cookies zu löschen.</translation>
    </message>
    <message>
        <source>Please exit your browser to cut these cookies.</source>
        <translation>Bitte beenden Sie Ihren Browser, um diese Cookies zu löschen.</translation>
    </message>
    <message>
        <source>No cookie files have been found.</source>
        <translation>Es wurden keine Cookie-Dateien gefunden.</translation>
    </message>
    <message>
        <source>A cookie file was too large for all its sites to be listed; those found in the part that could be read are shown.</source>
        <translation>Eine Cookie-Datei war zu groß, um alle ihre Websites aufzulisten; gezeigt werden die Websites aus dem Teil, der gelesen werden konnte.</translation>
    </message>
    <message>
        <source>a running browser holds it</source>
        <translation>ein laufender Browser hält sie geöffnet</translation>
    </message>
    <message>
        <source>a line too long to be kept whole in %1</source>
        <translation>eine Zeile in %1 ist zu lang, um sie ganz zu behalten</translation>
    </message>
    <message>
        <source>What period in minutes would you like between background cookie cutting?</source>
        <translation>Wie viele Minuten sollen zwischen zwei Löschläufen im Hintergrund liegen?</translation>
    </message>
    <message>
        <source>The period between background cookie cutting is a whole number of minutes from 1 to %1.</source>
        <translation>Der Abstand zwischen zwei Löschläufen im Hintergrund ist eine ganze Zahl von Minuten von 1 bis %1.</translation>
    </message>
    <message>
        <source>Sites to Keep</source>
        <translation>Websites behalten</translation>
    </message>
    <message>
        <source>Sites whose cookies are kept:</source>
        <translation>Websites, deren Cookies bleiben:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Site to keep, such as example.com:</source>
        <translation>Zu behaltende Website, etwa example.com:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>A site to keep is a name without blanks or tabs, such as example.com.</source>
        <translation>Eine Website ist ein Name ohne Leerzeichen und Tabulatoren, etwa example.com.</translation>
    </message>
    <message>
        <source>The sites to keep could not be saved in %1.<byte value="xd"/>%2</source>
        <translation>Die zu behaltenden Websites konnten nicht in %1 gespeichert werden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>the data folder cannot be read: %1</source>
        <translation>der Datenordner ist nicht lesbar: %1</translation>
    </message>
    <message>
        <source>the list of cookie files %1 cannot be used: %2; nothing was done</source>
        <translation>die Liste der Cookie-Dateien %1 ist nicht verwendbar: %2; es wurde nichts getan</translation>
    </message>
    <message>
        <source>no cookie files have been found yet (the data folder holds no list); nothing was done</source>
        <translation>es wurden noch keine Cookie-Dateien gefunden (der Datenordner enthält keine Liste); es wurde nichts getan</translation>
    </message>
    <message>
        <source>a Crumbsweep window or another cut is using this data folder; nothing was cut</source>
        <translation>ein Crumbsweep-Fenster oder ein anderer Löschlauf verwendet diesen Datenordner; es wurde nichts gelöscht</translation>
    </message>
    <message>
        <source>could not cut %1 (%2); it and the files after it are left for the next cut</source>
        <translation>%1 konnte nicht gelöscht werden (%2); diese und die folgenden Dateien bleiben für den nächsten Löschlauf</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Search Selected Drive</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Please search each drive that may contain cookies.  These can be any fixed drive(s).</source>
        <translation>Bitte durchsuchen Sie jedes feste Laufwerk, das Cookies enthalten kann.</translation>
    </message>
    <message>
        <source>Start the search here</source>
        <translation>Suche hier starten</translation>
    </message>
    <message>
        <source>Drive to search</source>
        <translation>Zu durchsuchendes Laufwerk</translation>
    </message>
    <message>
        <source>Search for cookie files</source>
        <translation>Nach Cookie-Dateien suchen</translation>
    </message>
    <message>
        <source>That drive isn&apos;t available.</source>
        <translation>Dieses Laufwerk ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Are you sure you wish to search for new cookie files?</source>
        <translation>Möchten Sie wirklich nach neuen Cookie-Dateien suchen?</translation>
    </message>
    <message>
        <source>No cookie files have been found yet, are you sure you don&apos;t want to look now?</source>
        <translation>Es wurden noch keine Cookie-Dateien gefunden. Möchten Sie wirklich nicht jetzt suchen?</translation>
    </message>
    <message>
        <source>%1 cookie file(s) have been found on the drives you have specified for search.  <byte value="xd"/>Are you sure you have searched all the fixed drives which might have this file?</source>
        <translation>Auf den angegebenen Laufwerken wurden %1 Cookie-Datei(en) gefunden.  <byte value="xd"/>Haben Sie wirklich alle Festplatten durchsucht, auf denen diese Datei liegen könnte?</translation>
    </message>
    <message>
        <source>Please select a valid drive to search, this should be the drive where your browser is installed.</source>
        <translation>Bitte wählen Sie ein gültiges Laufwerk für die Suche, am besten das Laufwerk, auf dem Ihr Browser installiert ist.</translation>
    </message>
    <message>
        <source>The list of cookie files is full: it holds 101 files, and the further cookie files this search found have not been added.</source>
        <translation>Die Liste der Cookie-Dateien ist voll: sie enthält 101 Dateien, und die weiteren Cookie-Dateien, die diese Suche gefunden hat, wurden nicht aufgenommen.</translation>
    </message>
    <message>
        <source>Percent Complete</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Searching this drive</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>%1 could not be finished: %2.</source>
        <translation>%1 konnte nicht abgeschlossen werden: %2.</translation>
    </message>
    <message>
        <source>there was not enough memory</source>
        <translation>es war nicht genug Speicher frei</translation>
    </message>
    <message>
        <source>an unexpected error stopped it</source>
        <translation>ein unerwarteter Fehler kam dazwischen</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>Choosing a drive</source>
        <translation>Die Wahl eines Laufwerks</translation>
    </message>
    <message>
        <source>Entering the text typed</source>
        <translation>Die Übernahme des eingegebenen Textes</translation>
    </message>
    <message>
        <source>Closing the window</source>
        <translation>Das Schließen des Fensters</translation>
    </message>
    <message>
        <source>Bringing the window to the front</source>
        <translation>Das Hervorholen des Fensters</translation>
    </message>
    <message>
        <source>Ending Crumbsweep</source>
        <translation>Das Beenden von Crumbsweep</translation>
    </message>
    <message>
        <source>A timed task</source>
        <translation>Eine zeitgesteuerte Aufgabe</translation>
    </message>
    <message>
        <source>the list is full</source>
        <translation>die Liste ist voll</translation>
    </message>
    <message>
        <source>crumbsweep: no window can be opened: %1; crumbsweep --list and --cut work without a display</source>
        <translation>crumbsweep: es lässt sich kein Fenster öffnen: %1; crumbsweep --list und --cut kommen ohne Anzeige aus</translation>
    </message>
    <message>
        <source>no display is named (DISPLAY and WAYLAND_DISPLAY are not set)</source>
        <translation>keine Anzeige angegeben (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)</translation>
    </message>
    <message>
        <source>the display %1 cannot be reached</source>
        <translation>die Anzeige %1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>option &apos;--autostart&apos; cannot be combined with &apos;%1&apos;: it starts the window</source>
        <translation>Option „--autostart“ lässt sich nicht mit „%1“ kombinieren: sie startet das Fenster</translation>
    </message>
    <message>
        <source>option &apos;--autostart&apos; is given twice</source>
        <translation>Option „--autostart“ ist doppelt angegeben</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a folder</source>
        <translation>Option „%1“ braucht einen Ordner</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes no value</source>
        <translation>Option „%1“ nimmt keinen Wert an</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: the data folder is chosen only once</source>
        <translation>Option „%1“: Der Datenordner wird nur einmal gewählt</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; cannot be combined with &apos;%2&apos;</source>
        <translation>Option „%1“ lässt sich nicht mit „%2“ kombinieren</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot list %1: %2</source>
        <translation>%1 kann nicht aufgelistet werden: %2</translation>
    </message>
    <message>
        <source>cannot enter %1: %2</source>
        <translation>in %1 kann nicht gewechselt werden: %2</translation>
    </message>
    <message>
        <source>cannot make %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot create a file beside %1: %2</source>
        <translation>neben %1 kann keine Datei angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>cannot close %1: %2</source>
        <translation>%1 kann nicht geschlossen werden: %2</translation>
    </message>
    <message>
        <source>cannot delete %1: %2</source>
        <translation>%1 kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>cannot clear the attributes of %1: %2</source>
        <translation>die Attribute von %1 können nicht zurückgesetzt werden: %2</translation>
    </message>
    <message>
        <source>cannot watch for signals %1: %2</source>
        <translation>Signale können nicht überwacht werden (%1): %2</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>Pipe</translation>
    </message>
    <message>
        <source>a signal handler</source>
        <translation>Signal-Handler</translation>
    </message>
    <message>
        <source>the working directory</source>
        <translation>das Arbeitsverzeichnis</translation>
    </message>
    <message>
        <source>not an ordinary file: %1</source>
        <translation>keine gewöhnliche Datei: %1</translation>
    </message>
    <message>
        <source>no such drive or not a full path: %1</source>
        <translation>kein solches Laufwerk oder kein vollständiger Pfad: %1</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME names a folder</source>
        <translation>weder XDG_DATA_HOME noch HOME nennt einen Ordner</translation>
    </message>
    <message>
        <source>a pattern names no single file: %1</source>
        <translation>ein Suchmuster nennt keine einzelne Datei: %1</translation>
    </message>
    <message>
        <source>a line longer than %1 characters in %2</source>
        <translation>eine Zeile mit mehr als %1 Zeichen in %2</translation>
    </message>
    <message>
        <source>no private folder can be made to read a cookie database in</source>
        <translation>es lässt sich kein privater Ordner anlegen, um darin eine Cookie-Datenbank zu lesen</translation>
    </message>
    <message>
        <source>cannot make a private copy of a cookie database</source>
        <translation>von einer Cookie-Datenbank lässt sich keine private Kopie anlegen</translation>
    </message>
    <message>
        <source>cannot read the rewritten cookie database</source>
        <translation>die umgeschriebene Cookie-Datenbank kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>a cookie database too large to be rewritten: %1</source>
        <translation>eine Cookie-Datenbank, die zu groß zum Umschreiben ist: %1</translation>
    </message>
    <message>
        <source>a cookie database with a journal not yet written back: %1</source>
        <translation>eine Cookie-Datenbank mit noch nicht zurückgeschriebenem Journal: %1</translation>
    </message>
    <message>
        <source>a cookie database that cannot be rewritten: %1</source>
        <translation>eine Cookie-Datenbank, die sich nicht umschreiben lässt: %1</translation>
    </message>
    <message>
        <source>the cookie database changed while it was rewritten: %1</source>
        <translation>die Cookie-Datenbank hat sich während des Umschreibens geändert: %1</translation>
    </message>
    <message>
        <source>the cookie database cannot be rewritten: %1</source>
        <translation>die Cookie-Datenbank lässt sich nicht umschreiben: %1</translation>
    </message>
    <message>
        <source>cannot look at %1: %2</source>
        <translation>%1 kann nicht untersucht werden: %2</translation>
    </message>
    <message>
        <source>on another file system: %1</source>
        <translation>auf einem anderen Dateisystem: %1</translation>
    </message>
    <message>
        <source>folder too large to list</source>
        <translation>Ordner zu groß zum Auflisten</translation>
    </message>
    <message>
        <source>read of %1 stopped</source>
        <translation>Lesen von %1 angehalten</translation>
    </message>
    <message>
        <source>read of %1 given up</source>
        <translation>Lesen von %1 aufgegeben</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>There was an error in getting your preferences... they have been reset to startup defaults.</source>
        <translation>Ihre Einstellungen ließen sich nicht lesen … sie wurden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>The preferences could not be saved in %1.<byte value="xd"/>%2</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The preferences could not be saved in %1: %2</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The list of cookie files could not be saved in %1.<byte value="xd"/>%2</source>
        <translation>Die Liste der Cookie-Dateien konnte nicht in %1 gespeichert werden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>none of its %1 path line loads</source>
        <translation>ihre %1 Pfadzeile lässt sich nicht laden</translation>
    </message>
    <message>
        <source>none of its %1 path lines loads</source>
        <translation>keine ihrer %1 Pfadzeilen lässt sich laden</translation>
    </message>
</context>
</TS>
