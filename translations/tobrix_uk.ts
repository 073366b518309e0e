<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>Access</name>
    <message>
        <source>More commands</source>
        <translation>Інші команди</translation>
    </message>
    <message>
        <source>Action to add</source>
        <translation>Дія, яку додати</translation>
    </message>
</context>
<context>
    <name>Actions</name>
    <message>
        <source>Add selected action</source>
        <translation>Додати вибрану дію</translation>
    </message>
    <message>
        <source>Edit selected action</source>
        <translation>Змінити вибрану дію</translation>
    </message>
    <message>
        <source>Remove selected action</source>
        <translation>Вилучити вибрану дію</translation>
    </message>
    <message>
        <source>Remove all actions</source>
        <translation>Вилучити всі дії</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Вгору</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Remove all actions from the list?</source>
        <translation>Вилучити всі дії зі списку?</translation>
    </message>
    <message>
        <source>Add action:</source>
        <translation>Додати дію:</translation>
    </message>
    <message>
        <source>Edit action:</source>
        <translation>Змінити дію:</translation>
    </message>
    <message>
        <source>Extension:</source>
        <translation>Розширення:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Префікс:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Суфікс:</translation>
    </message>
    <message>
        <source>Enumeration schema:</source>
        <translation>Схема нумерації:</translation>
    </message>
    <message>
        <source>examples: 001, 0145, ##24, etc.</source>
        <translation>приклади: 001, 0145, ##24 тощо</translation>
    </message>
    <message>
        <source>Schema applying</source>
        <translation>Застосування схеми</translation>
    </message>
    <message>
        <source>Replace file name with schema</source>
        <translation>Замінити ім’я файлу схемою</translation>
    </message>
    <message>
        <source>Use schema as prefix</source>
        <translation>Схема як префікс</translation>
    </message>
    <message>
        <source>Use schema as suffix</source>
        <translation>Схема як суфікс</translation>
    </message>
    <message>
        <source>Schema separator</source>
        <translation>Роздільник схеми</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробіл</translation>
    </message>
    <message>
        <source>Underscore</source>
        <translation>Підкреслення</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Крапка</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Інший:</translation>
    </message>
    <message>
        <source>Text to replace:</source>
        <translation>Текст, який замінити:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Замінити на:</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Враховувати регістр</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Шаблон:</translation>
    </message>
    <message>
        <source>Number of characters to cut:</source>
        <translation>Скільки символів відрізати:</translation>
    </message>
    <message>
        <source>Expression:</source>
        <translation>Вираз:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Перегляд</translation>
    </message>
    <message>
        <source>Cannot generate the preview without files. Please add files to the project.</source>
        <translation>Без файлів перегляд неможливий. Додайте файли до проєкту.</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Джерело:</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ціль:</translation>
    </message>
    <message>
        <source>First file</source>
        <translation>Перший файл</translation>
    </message>
    <message>
        <source>Previous file</source>
        <translation>Попередній файл</translation>
    </message>
    <message>
        <source>Next file</source>
        <translation>Наступний файл</translation>
    </message>
    <message>
        <source>Last file</source>
        <translation>Останній файл</translation>
    </message>
    <message>
        <source>Expression builder</source>
        <translation>Конструктор виразів</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Available functions</source>
        <translation>Доступні функції</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Оператори</translation>
    </message>
    <message>
        <source>Predefined expressions</source>
        <translation>Готові вирази</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>File created date</source>
        <translation>Дата створення файлу</translation>
    </message>
    <message>
        <source>File folder</source>
        <translation>Тека файлу</translation>
    </message>
    <message>
        <source>File last modified date</source>
        <translation>Дата останньої зміни файлу</translation>
    </message>
    <message>
        <source>File size in Kb</source>
        <translation>Розмір файлу в КБ</translation>
    </message>
    <message>
        <source>Date taken (photos)</source>
        <translation>Дата зйомки (фото)</translation>
    </message>
    <message>
        <source>Camera model (photos)</source>
        <translation>Модель камери (фото)</translation>
    </message>
    <message>
        <source>Unable to load file
&apos;%1&apos;.</source>
        <translation>Не вдалося завантажити файл
«%1».</translation>
    </message>
    <message>
        <source>Result for %1: %2</source>
        <translation>Результат для %1: %2</translation>
    </message>
    <message>
        <source>Error for %1: %2</source>
        <translation>Помилка для %1: %2</translation>
    </message>
    <message>
        <source>Add files to the project to see what the rule gives.</source>
        <translation>Додайте файли до проєкту, щоб побачити, що дає правило.</translation>
    </message>
    <message>
        <source>&lt;filename&gt;.&lt;ext&gt;  -&gt;  &lt;schema&gt;.&lt;ext&gt;</source>
        <translation>&lt;ім’я&gt;.&lt;розш&gt;  -&gt;  &lt;схема&gt;.&lt;розш&gt;</translation>
    </message>
    <message>
        <source>&lt;filename&gt;.&lt;ext&gt;  -&gt;  &lt;schema&gt;&lt;filename&gt;.&lt;ext&gt;</source>
        <translation>&lt;ім’я&gt;.&lt;розш&gt;  -&gt;  &lt;схема&gt;&lt;ім’я&gt;.&lt;розш&gt;</translation>
    </message>
    <message>
        <source>&lt;filename&gt;.&lt;ext&gt;  -&gt;  &lt;filename&gt;&lt;schema&gt;.&lt;ext&gt;</source>
        <translation>&lt;ім’я&gt;.&lt;розш&gt;  -&gt;  &lt;ім’я&gt;&lt;схема&gt;.&lt;розш&gt;</translation>
    </message>
    <message>
        <source>File number in the file list of the project</source>
        <translation>Номер файлу у списку файлів проєкту</translation>
    </message>
    <message>
        <source>Date taken (photos and videos)</source>
        <translation>Дата зйомки (фото й відео)</translation>
    </message>
    <message>
        <source>PDF title</source>
        <translation>Назва PDF</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>невідомий параметр «%1»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value (%1=VALUE)</source>
        <translation>параметр «%1» потребує значення (%1=ЗНАЧЕННЯ)</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is already in the project.</source>
        <translation>Файл «%1» уже є в проєкті.</translation>
    </message>
    <message>
        <source>no project file is named on the command line</source>
        <translation>у командному рядку не названо файл проєкту</translation>
    </message>
    <message>
        <source>Files failed: %1, skipped because the target exists: %2.</source>
        <translation>Файлів із помилкою: %1, пропущено, бо ціль існує: %2.</translation>
    </message>
    <message>
        <source>None of the paths on the command line is valid text in this system&apos;s encoding.</source>
        <translation>Жоден шлях у командному рядку не є коректним текстом у кодуванні цієї системи.</translation>
    </message>
    <message>
        <source>There is no run to undo in %1.</source>
        <translation>У %1 немає запуску, який можна скасувати.</translation>
    </message>
    <message>
        <source>Not every file is back: %1 could not be put back (see above).</source>
        <translation>Не всі файли повернуто: не вдалося повернути файлів: %1 (див. вище).</translation>
    </message>
    <message>
        <source>The journal %1 cannot be read, so its run cannot be undone; nothing was changed. &apos;tobrix --undo=ID&apos; undoes another run (&apos;tobrix --journal&apos; lists them).</source>
        <translation>Журнал %1 не вдалося прочитати, тож його запуск не можна скасувати; нічого не змінено. «tobrix --undo=ID» скасовує інший запуск («tobrix --journal» їх перелічує).</translation>
    </message>
    <message>
        <source>There is no run &apos;%1&apos; in %2 (&apos;tobrix --journal&apos; lists them).</source>
        <translation>У %2 немає запуску «%1» («tobrix --journal» їх перелічує).</translation>
    </message>
    <message>
        <source>The run &apos;%1&apos; is already undone.</source>
        <translation>Запуск «%1» уже скасовано.</translation>
    </message>
    <message>
        <source>Not every file is back: %1 could not be found as the run left it (see above); the run is marked undone, and the next undo goes on to the run before it.</source>
        <translation>Не всі файли повернуто: не знайдено там, де їх залишив запуск, файлів: %1 (див. вище); запуск позначено скасованим, і наступне скасування перейде до попереднього запуску.</translation>
    </message>
    <message>
        <source>The run replaced files that were at its targets; they cannot be restored (see above). Everything else that could be put back is back.</source>
        <translation>Запуск замінив файли, що були на місці його цілей; їх не можна відновити (див. вище). Усе інше, що можна було повернути, повернуто.</translation>
    </message>
    <message>
        <source>The files are back, but the journal could not be marked undone (%1): the next &apos;tobrix --undo&apos; takes this run again.</source>
        <translation>Файли повернуто, але журнал не вдалося позначити скасованим (%1): наступна команда «tobrix --undo» знову візьме цей запуск.</translation>
    </message>
    <message>
        <source>The run &apos;%1&apos; copied or moved no file; it is marked undone.</source>
        <translation>Запуск «%1» не скопіював і не перемістив жодного файлу; його позначено скасованим.</translation>
    </message>
    <message>
        <source>No runs are kept in %1.</source>
        <translation>У %1 немає збережених запусків.</translation>
    </message>
    <message>
        <source>The last run (%1, %2) was interrupted; &apos;tobrix --undo&apos; puts its files back.</source>
        <translation>Останній запуск (%1, %2) було перервано; «tobrix --undo» повертає його файли на місце.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; stands alone: no project file and no other switch go with it</source>
        <translation>«%1» вживається окремо: з ним не йдуть ні файл проєкту, ні інші перемикачі</translation>
    </message>
    <message>
        <source>&apos;--json&apos; goes only with &apos;--journal&apos;</source>
        <translation>«--json» вживається лише з «--journal»</translation>
    </message>
    <message>
        <source>no completions for the shell &apos;%1&apos; (there are for %2)</source>
        <translation>немає доповнень для оболонки «%1» (є для %2)</translation>
    </message>
    <message>
        <source>no window can be opened (%1); running without one</source>
        <translation>не вдається відкрити вікно (%1); робота без нього</translation>
    </message>
    <message>
        <source>the window system does not answer</source>
        <translation>віконна система не відповідає</translation>
    </message>
    <message>
        <source>the window system could not be started</source>
        <translation>не вдалося запустити віконну систему</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>завершено</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>перервано</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>скасовано</translation>
    </message>
    <message>
        <source>undone, 1 file missing</source>
        <translation>скасовано, бракує 1 файлу</translation>
    </message>
    <message numerus="yes">
        <source>undone, %n files missing</source>
        <translation>
            <numerusform>скасовано, бракує %n файлу</numerusform>
            <numerusform>скасовано, бракує %n файлів</numerusform>
            <numerusform>скасовано, бракує %n файлів</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не вдається прочитати</translation>
    </message>
    <message>
        <source>(no project file)</source>
        <translation>(немає файлу проєкту)</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 файл</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n файл</numerusform>
            <numerusform>%n файли</numerusform>
            <numerusform>%n файлів</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2  %3</source>
        <translation>%1 з %2  %3</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Код завершення:</translation>
    </message>
    <message>
        <source>success</source>
        <translation>успіх</translation>
    </message>
    <message>
        <source>a run that was stopped or had a failing file; an undo that could not put every file back, found a file missing, could not restore what the run replaced, or could not mark the run undone; an expression that gives an error text (--eval)</source>
        <translation>запуск, який було зупинено або в якому файл завершився помилкою; скасування, яке не змогло повернути всі файли, не знайшло файл, не змогло відновити замінене запуском або позначити запуск скасованим; вираз, що дає текст помилки (--eval)</translation>
    </message>
    <message>
        <source>a project that cannot be read or written, or wrong usage</source>
        <translation>проєкт, який не вдається прочитати чи записати, або неправильне використання</translation>
    </message>
    <message>
        <source>an expression that the calculator cannot read at all, such as an over-long line, or whose evaluation raised a fault such as a division by zero (--eval)</source>
        <translation>вираз, який калькулятор не може прочитати взагалі, наприклад задовгий рядок, або обчислення якого спричинило збій, як-от ділення на нуль (--eval)</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Новий проєкт</translation>
    </message>
    <message>
        <source>Do you wish to add the folder &apos;%1&apos; to the project &apos;%2&apos;?</source>
        <translation>Додати теку «%1» до проєкту «%2»?</translation>
    </message>
    <message>
        <source>Do you wish to add the files/folders to the project &apos;%1&apos;?</source>
        <translation>Додати файли й теки до проєкту «%1»?</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; does not exist.</source>
        <translation>Файл «%1» не існує.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has a value that it cannot take (--log-type= takes text or xml)</source>
        <translation>«%1» має значення, якого не може набувати (--log-type= набуває значень text або xml)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds a line break or another control character, which a path given to %2 cannot hold</source>
        <translation>«%1» містить розрив рядка чи інший керівний символ, якого не може містити шлях, переданий %2</translation>
    </message>
    <message>
        <source>the target &apos;%1&apos; is not a folder</source>
        <translation>ціль «%1» не є текою</translation>
    </message>
    <message>
        <source>Tobrix does not write to &apos;%1&apos;: %2</source>
        <translation>Tobrix не записує в «%1»: %2</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; is not valid text in this system&apos;s encoding; Tobrix cannot use it.</source>
        <translation>Ім’я «%1» не є коректним текстом у кодуванні цієї системи; Tobrix не може ним скористатися.</translation>
    </message>
    <message>
        <source>Usage: tobrix SWITCH... PROJECT.tbx      open a project and change, save or run it
       tobrix PATH...                    show a project, or a new one holding these files and folders
       tobrix --undo[=ID] | --journal [--json]
       tobrix --eval [--kind] EXPRESSION | --tags FILE... | --help | --version
Batch file renamer.

Where a display is available, Tobrix opens its window and carries out the command line there; -s,
--test, --eval, --tags, --undo and --journal always work in the terminal.

Switches (the first argument must be a switch; the project file may stand anywhere after it):
  /clearfiles, --clearfiles         remove all files from the project
  /addfile=FILE, --addfile=FILE     add one file to the end of the project&apos;s file list
  /addfilesfromfolder=DIR, --addfilesfromfolder=DIR
                                    add every file below DIR, as a dropped folder would
  --sort=KEY[:desc]                 sort the file list (after the switches above): natural (file
                                    names, IMG_2 before IMG_10), name, path, modified, created,
                                    size or type
  /save, --save                     save the project under its own name
  /saveas=FILE, --saveas=FILE       save the project as FILE
  /e, /execute, -e, --execute       run the project: copy or move the files, write the logs
  /test, -t, --test                 test run: print each file&apos;s steps and new name, change nothing
  /s, /silent, -s, --silent         work in the terminal without a window; runs ask no questions
  -q, --quiet, /quiet               a run prints no line per file on standard output; messages and
                                    errors still go to standard error
  /export=FILE, --export=FILE       write the project&apos;s file list (path, last modified, type,
                                    size, created, read from the files) to FILE in the format its
                                    extension names: .txt (tab-separated), .csv, .html or .htm,
                                    .xml (data packet), .slk (SYLK), .xlsx or .json; with --test,
                                    the rows of the test run instead of printing them

Actions and options (applied after the file-list switches, before save and run; each as /x too):
  --add-action=ACTION               append an action to the file-name actions (may repeat)
  --add-ext-action=ACTION           append an action to the extension actions (may repeat)
  --clear-actions, --clear-ext-actions
                                    empty that list first
  --copy, --move                    the main action: copy the files, or move (rename) them
  --target=DIR                      the target folder (--target= : where each file is)
  --overwrite, --no-overwrite       whether existing files are replaced
  --break-on-error, --no-break-on-error
                                    whether a failing file stops the run
  --log=FILE                        the log file (--log= : none)
  --log-type=text|xml               its form
  --append-log, --no-append-log     whether a run adds to the log file or starts it anew
  --nfc, --no-nfc                   whether every new name is written in Unicode normal form C
ACTION is an action string: ADD_PREFIX:text;  ADD_SUFFIX:text;  CUT_PREFIX:count;  CUT_SUFFIX:count;
  REPLACE_SUBSTRING:what;REPLACE_WITH:text;[CASE_SENSITIVE;]  TO_UPPER  TO_LOWER  FIRST_TO_UPPER
  USE_NUMERIC_SCHEMA:0001;APPLYING:REPLACE|PREFIX|SUFFIX;SEPARATOR:text;  CYRILLIC_TO_TRANSLIT
  EXPRESSION:rule;  and for extensions CHANGE_EXTENSION:ext;

Example: number the photos of a trip by date into a new folder, look first, then do it:
  tobrix -s --saveas=trip.tbx --addfilesfromfolder=$HOME/Photos/Trip \
         --add-action=&quot;EXPRESSION:format_date_time(file_last_modified(&lt;FILE_PATH&gt;), &apos;yyyy-mm-dd&apos;);&quot; \
         --add-action=&apos;USE_NUMERIC_SCHEMA:001;APPLYING:SUFFIX;SEPARATOR:_;&apos; \
         --target=$HOME/Photos/Sorted --copy trip.tbx
  tobrix --test trip.tbx
  tobrix -s -e trip.tbx

  --eval [--kind] EXPRESSION
                  evaluate EXPRESSION as a custom rule does and print the result
                  (with --kind, its kind code and a tab first); exit status 1 when it gives
                  an error text, 3 when it cannot be read at all
  --tags FILE...  show the audio tag values that custom rules see in each file, and the tag
                  they come from (TagLib&apos;s for FLAC, Ogg, Opus, MP4 and the other containers)
  /undo, --undo   put the files of the newest run that is not undone back where they were,
                  also after a crash or a kill half-way; prints what happened to each file.
                  Only what the run did: skipped files and copies changed since stay, and a
                  file that is not the one the run moved is left alone. Files the run
                  replaced cannot be restored. The run is then marked undone (with the files
                  missing) and the next --undo takes the run before; a journal that cannot be
                  read stops it (exit status 0 when every file is back, 1 otherwise)
  /undo=ID, --undo=ID
                  the same for the run --journal lists as ID
  /journal, --journal
                  list the runs that can be undone, newest first by the order they were
                  written: id, start, project, files and whether each finished, was
                  interrupted or is undone
  --journal --json
                  the same list as a JSON array of objects, for scripts
  -h, --help      show this text and exit
  --version       show the program&apos;s version and exit
  --completions=SHELL
                  print the completion script of SHELL (bash, zsh or fish) and exit

A run prints its log on standard output and its messages on standard error.
Ctrl+C or a closed terminal during a run finishes the file in hand and stops.

Before it touches a file, every run writes its plan to a journal in $XDG_STATE_HOME/tobrix/journal
(~/.local/state/tobrix/journal when XDG_STATE_HOME is not set); the last 20 runs are kept.

</source>
        <translation>Використання: tobrix ПЕРЕМИКАЧ... ПРОЄКТ.tbx   відкрити проєкт і змінити, зберегти чи запустити його
       tobrix ШЛЯХ...                    показати проєкт або новий проєкт із цими файлами й теками
       tobrix --undo[=ID] | --journal [--json]
       tobrix --eval [--kind] ВИРАЗ | --tags ФАЙЛ... | --help | --version
Пакетний перейменувач файлів.

Де є дисплей, Tobrix відкриває своє вікно й виконує там командний рядок; -s, --test, --eval,
--tags, --undo і --journal завжди працюють у терміналі.

Перемикачі (перший аргумент має бути перемикачем; файл проєкту може стояти будь-де після нього):
  /clearfiles, --clearfiles         вилучити з проєкту всі файли
  /addfile=ФАЙЛ, --addfile=ФАЙЛ     додати один файл у кінець списку файлів проєкту
  /addfilesfromfolder=ТЕКА, --addfilesfromfolder=ТЕКА
                                    додати кожен файл у ТЕЦІ, як це зробила б перетягнута тека
  --sort=КЛЮЧ[:desc]                упорядкувати список файлів (після перемикачів вище): natural
                                    (імена файлів, IMG_2 перед IMG_10), name, path, modified,
                                    created, size або type
  /save, --save                     зберегти проєкт під його власним ім’ям
  /saveas=ФАЙЛ, --saveas=ФАЙЛ       зберегти проєкт як ФАЙЛ
  /e, /execute, -e, --execute       запустити проєкт: скопіювати чи перемістити файли, записати
                                    журнали
  /test, -t, --test                 перевірка: вивести кроки й нове ім’я кожного файлу, нічого
                                    не змінюючи
  /s, /silent, -s, --silent         працювати в терміналі без вікна; запуски нічого не питають
  -q, --quiet, /quiet               запуск не виводить рядка на кожен файл у стандартний вивід;
                                    повідомлення й помилки й далі йдуть у стандартний потік помилок
  /export=ФАЙЛ, --export=ФАЙЛ       записати список файлів проєкту (шлях, дата зміни, тип, розмір,
                                    дата створення, прочитані з файлів) у ФАЙЛ у форматі, який
                                    називає його розширення: .txt (через табуляцію), .csv, .html
                                    чи .htm, .xml (пакет даних), .slk (SYLK), .xlsx або .json; з
                                    --test — рядки перевірки замість їх виведення

Дії та параметри (застосовуються після перемикачів списку файлів, до збереження й запуску;
кожен також у формі /x):
  --add-action=ДІЯ                  додати дію в кінець дій з іменами файлів (можна повторювати)
  --add-ext-action=ДІЯ              додати дію в кінець дій з розширеннями (можна повторювати)
  --clear-actions, --clear-ext-actions
                                    спершу спорожнити цей список
  --copy, --move                    основна дія: скопіювати файли або перемістити (перейменувати)
  --target=ТЕКА                     цільова тека (--target= : там, де лежить кожен файл)
  --overwrite, --no-overwrite       чи замінювати наявні файли
  --break-on-error, --no-break-on-error
                                    чи зупиняє запуск файл, що завершився помилкою
  --log=ФАЙЛ                        файл журналу (--log= : без журналу)
  --log-type=text|xml               його форма
  --append-log, --no-append-log     чи дописує запуск до файлу журналу, чи починає його заново
  --nfc, --no-nfc                   чи записувати кожну нову назву в нормальній формі Unicode C
ДІЯ — рядок дії: ADD_PREFIX:текст;  ADD_SUFFIX:текст;  CUT_PREFIX:кількість;  CUT_SUFFIX:кількість;
  REPLACE_SUBSTRING:що;REPLACE_WITH:текст;[CASE_SENSITIVE;]  TO_UPPER  TO_LOWER  FIRST_TO_UPPER
  USE_NUMERIC_SCHEMA:0001;APPLYING:REPLACE|PREFIX|SUFFIX;SEPARATOR:текст;  CYRILLIC_TO_TRANSLIT
  EXPRESSION:правило;  і для розширень CHANGE_EXTENSION:розширення;

Приклад: пронумерувати фото з поїздки за датою в нову теку — спершу подивитися, потім зробити:
  tobrix -s --saveas=trip.tbx --addfilesfromfolder=$HOME/Photos/Trip \
         --add-action=&quot;EXPRESSION:format_date_time(file_last_modified(&lt;FILE_PATH&gt;), &apos;yyyy-mm-dd&apos;);&quot; \
         --add-action=&apos;USE_NUMERIC_SCHEMA:001;APPLYING:SUFFIX;SEPARATOR:_;&apos; \
         --target=$HOME/Photos/Sorted --copy trip.tbx
  tobrix --test trip.tbx
  tobrix -s -e trip.tbx

  --eval [--kind] ВИРАЗ
                  обчислити ВИРАЗ так, як це робить власне правило, і вивести результат
                  (з --kind — спершу код його виду й табуляцію); код завершення 1, коли
                  вираз дає текст помилки, 3, коли його взагалі не вдається прочитати
  --tags ФАЙЛ...  показати значення аудіотегів, які бачать власні правила в кожному файлі,
                  і тег, з якого вони взяті (для FLAC, Ogg, Opus, MP4 та інших контейнерів —
                  прочитаний TagLib)
  /undo, --undo   повернути файли найновішого нескасованого запуску туди, де вони були,
                  також після збою чи переривання посередині; виводить, що сталося з
                  кожним файлом. Лише те, що зробив запуск: пропущені файли й копії,
                  змінені відтоді, лишаються, а файл, який не є тим, що його перемістив
                  запуск, не чіпається. Файли, які замінив запуск, відновити не можна.
                  Потім запуск позначається скасованим (із відсутніми файлами), і наступний
                  --undo бере попередній запуск; журнал, який не вдається прочитати, зупиняє
                  його (код завершення 0, коли всі файли повернуто, інакше 1)
  /undo=ID, --undo=ID
                  те саме для запуску, який --journal показує як ID
  /journal, --journal
                  перелічити запуски, які можна скасувати, від найновішого за порядком
                  запису: ідентифікатор, початок, проєкт, файли і чи кожен завершився,
                  був перерваний або скасований
  --journal --json
                  той самий перелік як масив об’єктів JSON, для сценаріїв
  -h, --help      показати цей текст і вийти
  --version       показати версію програми й вийти
  --completions=ОБОЛОНКА
                  вивести сценарій доповнення для ОБОЛОНКИ (bash, zsh або fish) і вийти

Запуск виводить свій журнал у стандартний вивід, а повідомлення — у стандартний потік помилок.
Ctrl+C або закритий термінал під час запуску завершує обробку поточного файлу й зупиняє запуск.

Перш ніж торкнутися файлу, кожен запуск записує свій план у журнал у $XDG_STATE_HOME/tobrix/journal
(~/.local/state/tobrix/journal, коли XDG_STATE_HOME не задано); зберігаються останні 20 запусків.

</translation>
    </message>
</context>
<context>
    <name>Base</name>
    <message>
        <source>%1 at position %2</source>
        <translation>%1 у позиції %2</translation>
    </message>
</context>
<context>
    <name>Calc</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» не є коректним цілим числом</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Set constant extension</source>
        <translation>Задати стале розширення</translation>
    </message>
    <message>
        <source>Use enumeration</source>
        <translation>Використати нумерацію</translation>
    </message>
    <message>
        <source>Change text to upper case</source>
        <translation>Перевести текст у верхній регістр</translation>
    </message>
    <message>
        <source>Change text to lower case</source>
        <translation>Перевести текст у нижній регістр</translation>
    </message>
    <message>
        <source>Capitalize the first letter</source>
        <translation>Перша літера велика</translation>
    </message>
    <message>
        <source>Replace substring</source>
        <translation>Замінити підрядок</translation>
    </message>
    <message>
        <source>Add prefix</source>
        <translation>Додати префікс</translation>
    </message>
    <message>
        <source>Add suffix</source>
        <translation>Додати суфікс</translation>
    </message>
    <message>
        <source>Cut prefix</source>
        <translation>Відрізати префікс</translation>
    </message>
    <message>
        <source>Cut suffix</source>
        <translation>Відрізати суфікс</translation>
    </message>
    <message>
        <source>Custom rule (expression)</source>
        <translation>Власне правило (вираз)</translation>
    </message>
    <message>
        <source>Convert cyrillic symbols to translit</source>
        <translation>Транслітерувати кириличні символи</translation>
    </message>
    <message>
        <source>Replace by regular expression</source>
        <translation>Замінити за регулярним виразом</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Перегляд</translation>
    </message>
    <message>
        <source>ERROR: </source>
        <translation>ПОМИЛКА: </translation>
    </message>
    <message>
        <source>File names must not contain the following characters: 
%1</source>
        <translation>Імена файлів не можуть містити такі символи: 
%1</translation>
    </message>
    <message>
        <source>It is not a log file of Tobrix, so it is left as it is and nothing is run.</source>
        <translation>Це не файл журналу Tobrix, тому його залишено як є і нічого не запущено.</translation>
    </message>
    <message>
        <source>Please select files to rename or copy.</source>
        <translation>Виберіть файли, які перейменувати чи скопіювати.</translation>
    </message>
    <message>
        <source>The project settings do not allow to copy/rename files.
Please select another target location or add action(s) to change file name(s).</source>
        <translation>Параметри проєкту не дають скопіювати чи перейменувати файли.
Виберіть інше місце призначення або додайте дії, що змінюють імена файлів.</translation>
    </message>
    <message>
        <source>Execute specified actions for selected files (%1)?</source>
        <translation>Виконати задані дії для вибраних файлів (%1)?</translation>
    </message>
    <message>
        <source>Attention! The project parameters will disable undo function.</source>
        <translation>Увага! Параметри проєкту вимкнуть функцію скасування.</translation>
    </message>
    <message>
        <source>Please specify target location.</source>
        <translation>Укажіть місце призначення.</translation>
    </message>
    <message>
        <source>Test finished. Please see log for details.</source>
        <translation>Перевірку завершено. Подробиці дивіться в журналі.</translation>
    </message>
    <message>
        <source>1 file successfully processed.</source>
        <translation>1 файл успішно оброблено.</translation>
    </message>
    <message numerus="yes">
        <source>%n files successfully processed.</source>
        <translation>
            <numerusform>%n файл успішно оброблено.</numerusform>
            <numerusform>%n файли успішно оброблено.</numerusform>
            <numerusform>%n файлів успішно оброблено.</numerusform>
        </translation>
    </message>
    <message>
        <source>0 files processed.</source>
        <translation>Оброблено 0 файлів.</translation>
    </message>
    <message>
        <source>Execution log written to file &apos;%1&apos;.</source>
        <translation>Журнал виконання записано у файл «%1».</translation>
    </message>
    <message>
        <source>Do you want to open log file?</source>
        <translation>Відкрити файл журналу?</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; already exists. Overwrite it?</source>
        <translation>Файл «%1» уже існує. Перезаписати його?</translation>
    </message>
    <message>
        <source>Unable to delete file
&apos;%1&apos;.</source>
        <translation>Не вдалося видалити файл
«%1».</translation>
    </message>
    <message>
        <source>Unable to delete folder
&apos;%1&apos;.</source>
        <translation>Не вдалося видалити теку
«%1».</translation>
    </message>
    <message>
        <source>Another file of this run gets the same name (file %1).</source>
        <translation>Інший файл цього запуску отримує те саме ім’я (файл %1).</translation>
    </message>
    <message>
        <source>The action &apos;%1&apos; names no known kind of action and is skipped.</source>
        <translation>Дія «%1» не називає жодного відомого виду дії, тому її пропущено.</translation>
    </message>
    <message>
        <source>The action &apos;%1&apos; names no kind of action that Tobrix knows.</source>
        <translation>Дія «%1» не називає жодного виду дії, відомого Tobrix.</translation>
    </message>
    <message>
        <source>The action &apos;%1&apos; needs a number where it has none.</source>
        <translation>Дії «%1» потрібне число, а його немає.</translation>
    </message>
    <message>
        <source>The action &apos;%1&apos; lacks the value that its kind needs.</source>
        <translation>Дії «%1» бракує значення, потрібного її видові.</translation>
    </message>
    <message>
        <source>The action &apos;%1&apos; has an expression that cannot be evaluated: %2</source>
        <translation>Дія «%1» містить вираз, який не вдається обчислити: %2</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; holds a &apos;;&apos;, which ends this value in the stored action: what follows it would be lost.</source>
        <translation>Текст «%1» містить «;», що завершує це значення у збереженій дії: те, що йде далі, буде втрачено.</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; holds &apos;%2&apos;, a word by which the stored action finds its values: the action would be read back differently.</source>
        <translation>Текст «%1» містить «%2» — слово, за яким збережена дія знаходить свої значення: дію буде прочитано інакше.</translation>
    </message>
    <message>
        <source>1 match in &apos;%1&apos;</source>
        <translation>1 збіг у «%1»</translation>
    </message>
    <message numerus="yes">
        <source>%n matches in &apos;%1&apos;</source>
        <translation>
            <numerusform>%n збіг у «%1»</numerusform>
            <numerusform>%n збіги у «%1»</numerusform>
            <numerusform>%n збігів у «%1»</numerusform>
        </translation>
    </message>
    <message>
        <source>The action &apos;%1&apos; has a regular expression that is not valid: %2</source>
        <translation>Дія «%1» містить некоректний регулярний вираз: %2</translation>
    </message>
    <message>
        <source>The text &apos;%1&apos; ends in a backslash, which the stored action would read as part of the &apos;;&apos; after it: write the last backslash as \x5C.</source>
        <translation>Текст «%1» закінчується зворотною скісною рискою, яку збережена дія прочитає як частину «;» після неї: запишіть останню зворотну скісну риску як \x5C.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>Файл уже існує.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>The run&apos;s journal cannot be written, so nothing is changed: %1</source>
        <translation>Не вдається записати журнал запуску, тому нічого не змінено: %1</translation>
    </message>
    <message>
        <source>moved back: %1 -&gt; %2</source>
        <translation>повернуто назад: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>already in place: %1</source>
        <translation>уже на місці: %1</translation>
    </message>
    <message>
        <source>not found: %1 (it is no longer at %2)</source>
        <translation>не знайдено: %1 (його вже немає в %2)</translation>
    </message>
    <message>
        <source>left under a temporary name: %1 (%2 is taken by another file)</source>
        <translation>залишено під тимчасовим ім’ям: %1 (%2 зайняте іншим файлом)</translation>
    </message>
    <message>
        <source>could not move back: %1 -&gt; %2: %3</source>
        <translation>не вдалося повернути назад: %1 -&gt; %2: %3</translation>
    </message>
    <message>
        <source>copy removed: %1</source>
        <translation>копію вилучено: %1</translation>
    </message>
    <message>
        <source>no copy to remove: %1</source>
        <translation>немає копії, яку вилучити: %1</translation>
    </message>
    <message>
        <source>left in place: %1 (it is not the copy the run made, or it has changed since)</source>
        <translation>залишено на місці: %1 (це не та копія, яку зробив запуск, або вона змінилася відтоді)</translation>
    </message>
    <message>
        <source>could not remove the copy: %1: %2</source>
        <translation>не вдалося вилучити копію: %1: %2</translation>
    </message>
    <message>
        <source>left alone: %1 (it could not be read when the run began)</source>
        <translation>залишено як є: %1 (його не вдалося прочитати на початку запуску)</translation>
    </message>
    <message>
        <source>left alone: %1 (it is not the file the run moved there, or it has changed since)</source>
        <translation>залишено як є: %1 (це не той файл, який туди перемістив запуск, або він змінився відтоді)</translation>
    </message>
    <message>
        <source>left alone: %1 (the run did not record making it)</source>
        <translation>залишено як є: %1 (запуск не записав, що створив його)</translation>
    </message>
    <message>
        <source>cannot be restored: %1 (the run replaced the file that was there)</source>
        <translation>неможливо відновити: %1 (запуск замінив файл, що там був)</translation>
    </message>
    <message>
        <source>files that the run replaced cannot be restored (it was allowed to replace files and did not reach its end)</source>
        <translation>файли, які замінив запуск, неможливо відновити (йому дозволено було замінювати файли, і він не дійшов до кінця)</translation>
    </message>
    <message>
        <source>folder removed: %1</source>
        <translation>теку вилучено: %1</translation>
    </message>
    <message>
        <source>File no</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Source file name</source>
        <translation>Ім’я файлу-джерела</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Дія</translation>
    </message>
    <message>
        <source>Target file name</source>
        <translation>Ім’я цільового файлу</translation>
    </message>
    <message>
        <source>Error or warning</source>
        <translation>Помилка або попередження</translation>
    </message>
    <message>
        <source>The target file system (%1) does not allow &apos;%2&apos; in names.</source>
        <translation>Цільова файлова система (%1) не дозволяє &apos;%2&apos; у назвах.</translation>
    </message>
    <message>
        <source>The target file system (%1) does not allow control characters in names.</source>
        <translation>Цільова файлова система (%1) не дозволяє керівних символів у назвах.</translation>
    </message>
    <message>
        <source>The target file system (%1) does not allow names that end in a dot or a blank.</source>
        <translation>Цільова файлова система (%1) не дозволяє назв, що закінчуються крапкою або пропуском.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a reserved name on the target file system (%2).</source>
        <translation>&apos;%1&apos; — зарезервована назва в цільовій файловій системі (%2).</translation>
    </message>
    <message>
        <source>Name too long for the target file system (%1): %2 bytes, at most %3.</source>
        <translation>Назва задовга для цільової файлової системи (%1): %2 байтів, щонайбільше %3.</translation>
    </message>
    <message>
        <source>Name too long for the target file system (%1): %2 UTF-16 units, at most %3.</source>
        <translation>Назва задовга для цільової файлової системи (%1): %2 одиниць UTF-16, щонайбільше %3.</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Text files (*.txt)|*.txt</source>
        <translation>Текстові файли (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>Файли CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>HTML documents (*.htm, *.html)|*.htm;*.html</source>
        <translation>Документи HTML (*.htm, *.html)|*.htm;*.html</translation>
    </message>
    <message>
        <source>XML documents (*.xml)|*.xml</source>
        <translation>Документи XML (*.xml)|*.xml</translation>
    </message>
    <message>
        <source>SYLK files (*.slk)|*.slk</source>
        <translation>Файли SYLK (*.slk)|*.slk</translation>
    </message>
    <message>
        <source>XLSX files (*.xlsx)|*.xlsx</source>
        <translation>Файли XLSX (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>JSON files (*.json)|*.json</source>
        <translation>Файли JSON (*.json)|*.json</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date and time (row %2, field %3).</source>
        <translation>«%1» не є коректними датою і часом (рядок %2, поле %3).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value (row %2, field %3).</source>
        <translation>«%1» не є коректним цілим числом (рядок %2, поле %3).</translation>
    </message>
    <message>
        <source>Cannot write the file &apos;%1&apos;: %2</source>
        <translation>Не вдається записати файл «%1»: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no export format; the file name must end in %2.</source>
        <translation>«%1» не називає жодного формату експорту; ім’я файлу має закінчуватися на %2.</translation>
    </message>
    <message>
        <source>The spreadsheet cannot be made: %1</source>
        <translation>Не вдається створити електронну таблицю: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> або </translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Scanning folders in progress...</source>
        <translation>Триває сканування тек...</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>Scanning (%1 added)...</source>
        <translation>Сканування (додано %1)...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Enter folder name and press Enter</source>
        <translation>Введіть назву теки й натисніть Enter</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>На рівень вище</translation>
    </message>
    <message>
        <source>Back to previous folder</source>
        <translation>Назад до попередньої теки</translation>
    </message>
    <message>
        <source>Explore current folder</source>
        <translation>Відкрити поточну теку</translation>
    </message>
    <message>
        <source>Enter mask and press Enter</source>
        <translation>Введіть маску й натисніть Enter</translation>
    </message>
    <message>
        <source>&amp;Mask:</source>
        <translation>&amp;Маска:</translation>
    </message>
    <message>
        <source>Include subdirectories</source>
        <translation>З підтеками</translation>
    </message>
    <message>
        <source>Include read-only files</source>
        <translation>Також лише для читання</translation>
    </message>
    <message>
        <source>&amp;Files:</source>
        <translation>&amp;Файли:</translation>
    </message>
    <message>
        <source>Add selected files</source>
        <translation>Додати вибрані файли</translation>
    </message>
    <message>
        <source>  (Enter)</source>
        <translation>  (Enter)</translation>
    </message>
    <message>
        <source>Add all files</source>
        <translation>Додати всі файли</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
    </message>
    <message>
        <source>Full path</source>
        <translation>Повний шлях</translation>
    </message>
    <message>
        <source>Last modified date</source>
        <translation>Змінено</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Створено</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Вгору</translation>
    </message>
    <message>
        <source>Move to position</source>
        <translation>Перемістити на позицію</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Remove selected file</source>
        <translation>Вилучити вибраний файл</translation>
    </message>
    <message>
        <source>  (Del)</source>
        <translation>  (Del)</translation>
    </message>
    <message>
        <source>Remove non-existing files</source>
        <translation>Вилучити неіснуючі файли</translation>
    </message>
    <message>
        <source>Remove all files</source>
        <translation>Вилучити всі файли</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Знайти</translation>
    </message>
    <message>
        <source>Randomize</source>
        <translation>Перемішати</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Print list</source>
        <translation>Друкувати список</translation>
    </message>
    <message>
        <source>Selected files</source>
        <translation>Вибрані файли</translation>
    </message>
    <message>
        <source>You can drag files here</source>
        <translation>Перетягніть файли сюди</translation>
    </message>
    <message>
        <source>Remove all files from the list?</source>
        <translation>Вилучити всі файли зі списку?</translation>
    </message>
    <message>
        <source>New position</source>
        <translation>Нова позиція</translation>
    </message>
    <message>
        <source>Set new item position:</source>
        <translation>Задайте нову позицію елемента:</translation>
    </message>
    <message>
        <source>Text &apos;%1&apos; not found.</source>
        <translation>Текст «%1» не знайдено.</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; contains a line break and cannot be kept in a project; it was skipped.</source>
        <translation>Ім’я «%1» містить розрив рядка, і його не можна зберегти в проєкті; його пропущено.</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; is not valid text in this system&apos;s encoding and was skipped.</source>
        <translation>Ім’я «%1» не є коректним текстом у кодуванні цієї системи, тому його пропущено.</translation>
    </message>
    <message>
        <source> b</source>
        <translation> Б</translation>
    </message>
    <message>
        <source> Kb</source>
        <translation> КБ</translation>
    </message>
    <message>
        <source> Mb</source>
        <translation> МБ</translation>
    </message>
</context>
<context>
    <name>List</name>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Усі</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Вибрані</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Зберегти...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>XLSX</source>
        <translation>XLSX</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>SYLK</source>
        <translation>SYLK</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Друкувати...</translation>
    </message>
    <message>
        <source>Print options</source>
        <translation>Параметри друку</translation>
    </message>
    <message>
        <source>Show file numbers</source>
        <translation>Показувати номери файлів</translation>
    </message>
    <message>
        <source>Show full file paths</source>
        <translation>Показувати повні шляхи файлів</translation>
    </message>
    <message>
        <source>Omit file extensions</source>
        <translation>Пропускати розширення файлів</translation>
    </message>
    <message>
        <source>Would fail: %1, would be skipped: %2</source>
        <translation>Завершилися б помилкою: %1, були б пропущені: %2</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не вдається відкрити файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Не вдається прочитати файл «%1». %2</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Unmatched TUndoRedoManager.BeginTransaction and EndTransaction</source>
        <translation>TUndoRedoManager.BeginTransaction і EndTransaction не відповідають одне одному</translation>
    </message>
    <message>
        <source>Cannot undo while in Transaction</source>
        <translation>Неможливо скасувати під час транзакції</translation>
    </message>
    <message>
        <source>Cannot Redo while in Transaction</source>
        <translation>Неможливо повторити під час транзакції</translation>
    </message>
    <message>
        <source>TUndoRedoCommandGroup.Undo already called</source>
        <translation>TUndoRedoCommandGroup.Undo вже викликано</translation>
    </message>
    <message>
        <source>Must call TUndoRedoCommandGroup.Undo before calling Redo.</source>
        <translation>Перед Redo слід викликати TUndoRedoCommandGroup.Undo.</translation>
    </message>
    <message>
        <source>No TUndoRedoManager transaction is open</source>
        <translation>Жодну транзакцію TUndoRedoManager не відкрито</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid index entry</source>
        <translation>«%1» не є коректним записом індексу</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Зміна %1</translation>
    </message>
    <message>
        <source>Replace Action</source>
        <translation>Заміна дії</translation>
    </message>
    <message>
        <source>Specify Actions</source>
        <translation>Задання дій</translation>
    </message>
    <message>
        <source>Add Actions</source>
        <translation>Додавання дій</translation>
    </message>
    <message>
        <source>Remove Actions</source>
        <translation>Вилучення дій</translation>
    </message>
    <message>
        <source>Remove All Actions</source>
        <translation>Вилучення всіх дій</translation>
    </message>
    <message>
        <source>Replace Extension Action</source>
        <translation>Заміна дії розширення</translation>
    </message>
    <message>
        <source>Specify Extension Actions</source>
        <translation>Задання дій розширень</translation>
    </message>
    <message>
        <source>Add Extension Actions</source>
        <translation>Додавання дій розширень</translation>
    </message>
    <message>
        <source>Remove Extension Actions</source>
        <translation>Вилучення дій розширень</translation>
    </message>
    <message>
        <source>Remove All Extension Actions</source>
        <translation>Вилучення всіх дій розширень</translation>
    </message>
    <message>
        <source>Specify Files</source>
        <translation>Задання файлів</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Додавання файлів</translation>
    </message>
    <message>
        <source>Remove Files</source>
        <translation>Вилучення файлів</translation>
    </message>
    <message>
        <source>Remove All Files</source>
        <translation>Вилучення всіх файлів</translation>
    </message>
    <message>
        <source>Property %1 does not exist</source>
        <translation>Властивості %1 не існує</translation>
    </message>
    <message>
        <source>Property %1 takes a string value</source>
        <translation>Властивість %1 набуває рядкового значення</translation>
    </message>
    <message>
        <source>Property %1 takes the value True or False</source>
        <translation>Властивість %1 набуває значення True або False</translation>
    </message>
    <message>
        <source>Property %1 takes an integer value</source>
        <translation>Властивість %1 набуває цілого значення</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>Це тека.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не вдається створити файл «%1». %2</translation>
    </message>
    <message>
        <source>Syntax error on line %1: %2</source>
        <translation>Синтаксична помилка в рядку %1: %2</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (рядок %2)</translation>
    </message>
    <message>
        <source>The relative path &quot;%1&quot; cannot be made absolute: the current folder was removed or its name is not valid text.</source>
        <translation>Відносний шлях «%1» не вдається зробити абсолютним: поточну теку вилучено, або її назва не є коректним текстом.</translation>
    </message>
    <message>
        <source>The project cannot be saved: item %1 of %2 contains a line break, which a project file cannot keep: &apos;%3&apos;.</source>
        <translation>Проєкт не вдається зберегти: елемент %1 з %2 містить розрив рядка, якого файл проєкту не може зберегти: «%3».</translation>
    </message>
    <message>
        <source>the file list</source>
        <translation>список файлів</translation>
    </message>
    <message>
        <source>the file name actions</source>
        <translation>дії з іменами файлів</translation>
    </message>
    <message>
        <source>the extension actions</source>
        <translation>дії з розширеннями</translation>
    </message>
    <message>
        <source>&apos;object&apos; expected</source>
        <translation>очікувалося «object»</translation>
    </message>
    <message>
        <source>identifier expected</source>
        <translation>очікувався ідентифікатор</translation>
    </message>
    <message>
        <source>&apos;=&apos; expected</source>
        <translation>очікувалося «=»</translation>
    </message>
    <message>
        <source>value expected</source>
        <translation>очікувалося значення</translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation>незавершений рядок</translation>
    </message>
    <message>
        <source>invalid character code</source>
        <translation>некоректний код символу</translation>
    </message>
    <message>
        <source>invalid number</source>
        <translation>некоректне число</translation>
    </message>
    <message>
        <source>number out of range</source>
        <translation>число поза допустимими межами</translation>
    </message>
    <message>
        <source>end of file expected after &apos;end&apos;</source>
        <translation>після «end» очікувався кінець файлу</translation>
    </message>
    <message>
        <source>unexpected end of file</source>
        <translation>неочікуваний кінець файлу</translation>
    </message>
    <message>
        <source>invalid character (code %1)</source>
        <translation>некоректний символ (код %1)</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>Copying / Renaming in progress...</source>
        <translation>Триває копіювання / перейменування...</translation>
    </message>
    <message>
        <source>Processing file %1 of %2...</source>
        <translation>Обробка файлу %1 з %2...</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Джерело:</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ціль:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>%1 files of the last run could not be put back; the log lists them.</source>
        <translation>Файлів останнього запуску, які не вдалося повернути: %1; їх перелічено в журналі.</translation>
    </message>
    <message>
        <source>%1 files of the last run could not be found as the run left them; they were left alone, and the log lists them.</source>
        <translation>Файлів останнього запуску, не знайдених там, де їх залишив запуск: %1; їх залишено як є й перелічено в журналі.</translation>
    </message>
    <message>
        <source>%1 copies of the last run were changed since it made them and were left where they are; the log lists them.</source>
        <translation>Копій останнього запуску, змінених після того, як він їх зробив: %1; їх залишено на місці й перелічено в журналі.</translation>
    </message>
    <message>
        <source>The files are back, but the run could not be marked undone in its journal: %1</source>
        <translation>Файли повернуто, але запуск не вдалося позначити скасованим у його журналі: %1</translation>
    </message>
    <message>
        <source>The last run (%1, %2) was interrupted before its end, and some of its files may have new names. Do you want to put its files back where they were?</source>
        <translation>Останній запуск (%1, %2) було перервано до завершення, і деякі його файли можуть мати нові імена. Повернути його файли туди, де вони були?</translation>
    </message>
    <message>
        <source>Undo (%1 - %2)</source>
        <translation>Скасувати (%1 - %2)</translation>
    </message>
</context>
<context>
    <name>SelectFiles</name>
    <message>
        <source>Find</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Знайти:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Лише &amp;цілі слова</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>З урахуванням &amp;регістру</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Напрямок</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Вгору</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Вн&amp;из</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Знайти &amp;далі</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Теки</translation>
    </message>
</context>
<context>
    <name>Tags</name>
    <message>
        <source>tobrix: --tags needs at least one file</source>
        <translation>tobrix: --tags потребує щонайменше одного файлу</translation>
    </message>
    <message>
        <source>Result: %1 (%2)</source>
        <translation>Результат: %1 (%2)</translation>
    </message>
    <message>
        <source>tags read</source>
        <translation>теги прочитано</translation>
    </message>
    <message>
        <source>no ID3v2 tag found</source>
        <translation>тег ID3v2 не знайдено</translation>
    </message>
    <message>
        <source>the file does not exist or cannot be opened</source>
        <translation>файл не існує або його не вдається відкрити</translation>
    </message>
    <message>
        <source>unsupported ID3v2 version</source>
        <translation>непідтримувана версія ID3v2</translation>
    </message>
    <message>
        <source>the ID3v2 header cannot be read</source>
        <translation>заголовок ID3v2 не вдається прочитати</translation>
    </message>
    <message>
        <source>unknown result</source>
        <translation>невідомий результат</translation>
    </message>
    <message>
        <source>Custom rules leave the &lt;MP3TAG_...&gt; placeholders of this file unchanged.</source>
        <translation>Власні правила залишають заповнювачі &lt;MP3TAG_...&gt; цього файлу без змін.</translation>
    </message>
    <message>
        <source>Source: %1</source>
        <translation>Джерело: %1</translation>
    </message>
    <message>
        <source>APE tag</source>
        <translation>тег APE</translation>
    </message>
    <message>
        <source>ID3v1 tag (the ID3v2 tag holds none of the main values)</source>
        <translation>тег ID3v1 (тег ID3v2 не містить жодного з основних значень)</translation>
    </message>
    <message>
        <source>ID3v1 tag (the file has no ID3v2 tag)</source>
        <translation>тег ID3v1 (файл не має тегу ID3v2)</translation>
    </message>
    <message>
        <source>ID3v2.%1 tag</source>
        <translation>тег ID3v2.%1</translation>
    </message>
    <message>
        <source>%1 (read by TagLib)</source>
        <translation>%1 (прочитано TagLib)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Виконавець</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Доріжка</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Жанр</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Рік</translation>
    </message>
    <message>
        <source>Composer</source>
        <translation>Композитор</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Кодувальник</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Авторські права</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL-адреса</translation>
    </message>
</context>
<context>
    <name>Ui</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Проєкт</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Створити</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Відкрити...</translation>
    </message>
    <message>
        <source>&amp;Reopen</source>
        <translation>Відкрити з&amp;нову</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Порожньо</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Зберегти</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Зберегти &amp;як...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Ви&amp;йти</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Зміни</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>П&amp;араметри</translation>
    </message>
    <message>
        <source>&amp;Environment...</source>
        <translation>&amp;Середовище...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Довідка</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Зміст...</translation>
    </message>
    <message>
        <source>&amp;How to...</source>
        <translation>&amp;Як зробити...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Про програму...</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Новий проєкт</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Відкрити проєкт</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Зберегти проєкт</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Reopen a recent project</source>
        <translation>Відкрити недавній проєкт</translation>
    </message>
    <message>
        <source>About Tobrix</source>
        <translation>Про Tobrix</translation>
    </message>
    <message>
        <source>Select files</source>
        <translation>Вибір файлів</translation>
    </message>
    <message>
        <source>Specify renaming actions (rules)</source>
        <translation>Дії з перейменування (правила)</translation>
    </message>
    <message>
        <source>Choose execution parameters</source>
        <translation>Параметри виконання</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Перегляд</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Виконати</translation>
    </message>
    <message>
        <source>Main action:</source>
        <translation>Основна дія:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Move (Rename)</source>
        <translation>Перемістити (перейменувати)</translation>
    </message>
    <message>
        <source>Rules for file names</source>
        <translation>Правила для імен файлів</translation>
    </message>
    <message>
        <source>Rules for file extensions</source>
        <translation>Правила для розширень файлів</translation>
    </message>
    <message>
        <source>Target location:</source>
        <translation>Місце призначення:</translation>
    </message>
    <message>
        <source>Use source location</source>
        <translation>Там, де файли-джерела</translation>
    </message>
    <message>
        <source>Use the following folder:</source>
        <translation>Така тека:</translation>
    </message>
    <message>
        <source>Existing files:</source>
        <translation>Наявні файли:</translation>
    </message>
    <message>
        <source>Overwrite prompt</source>
        <translation>Питати перед перезаписом</translation>
    </message>
    <message>
        <source>Ignored in Silent mode!</source>
        <translation>У тихому режимі не діє!</translation>
    </message>
    <message>
        <source>Error handling:</source>
        <translation>Обробка помилок:</translation>
    </message>
    <message>
        <source>Break on error</source>
        <translation>Зупинятися на помилці</translation>
    </message>
    <message>
        <source>Execution log:</source>
        <translation>Журнал виконання:</translation>
    </message>
    <message>
        <source>Log file:</source>
        <translation>Файл журналу:</translation>
    </message>
    <message>
        <source>Append log records</source>
        <translation>Дописувати записи журналу</translation>
    </message>
    <message>
        <source>Log type:</source>
        <translation>Тип журналу:</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>Extended log file:</source>
        <translation>Розширений файл журналу:</translation>
    </message>
    <message>
        <source>Append extended log records</source>
        <translation>Дописувати записи розширеного журналу</translation>
    </message>
    <message>
        <source>Extended log script:</source>
        <translation>Сценарій розширеного журналу:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Огляд</translation>
    </message>
    <message>
        <source>Expression builder</source>
        <translation>Конструктор виразів</translation>
    </message>
    <message>
        <source>Select folder:</source>
        <translation>Виберіть теку:</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстові файли (*.txt)</translation>
    </message>
    <message>
        <source>Projects (*.tbx)</source>
        <translation>Проєкти (*.tbx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Execute project in preview mode</source>
        <translation>Виконати проєкт у режимі перегляду</translation>
    </message>
    <message>
        <source>Execute project</source>
        <translation>Виконати проєкт</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Project parameters</source>
        <translation>Параметри проєкту</translation>
    </message>
    <message>
        <source>Project &apos;%1&apos; was changed. Do you want to save it?</source>
        <translation>Проєкт «%1» змінено. Зберегти його?</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Мова:</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системна</translation>
    </message>
    <message>
        <source>A new language applies at the next start.</source>
        <translation>Нова мова діє з наступного запуску програми.</translation>
    </message>
    <message>
        <source>Show hints</source>
        <translation>Показувати підказки</translation>
    </message>
    <message>
        <source>Sort file names in natural order (IMG_2 before IMG_10)</source>
        <translation>Сортувати імена файлів у природному порядку (IMG_2 перед IMG_10)</translation>
    </message>
    <message>
        <source>Display full path in title bar</source>
        <translation>Показувати повний шлях у заголовку вікна</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версія %1</translation>
    </message>
    <message>
        <source>A batch file renamer: collect files, describe how their names change, look at the result, then copy or move them. Every run can be undone.</source>
        <translation>Пакетний перейменувач файлів: зберіть файли, опишіть, як змінюються їхні імена, подивіться на результат, а тоді скопіюйте чи перемістіть їх. Кожен запуск можна скасувати.</translation>
    </message>
    <message>
        <source>Overwrite existing files</source>
        <translation>Перезаписувати наявні файли</translation>
    </message>
    <message>
        <source>New names:</source>
        <translation>Нові назви:</translation>
    </message>
    <message>
        <source>Write new names in NFC</source>
        <translation>Записувати нові назви в NFC</translation>
    </message>
</context>
</TS>
