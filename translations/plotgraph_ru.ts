<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CurveHearing</name>
    <message>
        <source>Cannot play the sound: %1.</source>
        <translation>Не удаётся воспроизвести звук: %1.</translation>
    </message>
</context>
<context>
    <name>DisplayWatch</name>
    <message>
        <source>the window was destroyed by another program</source>
        <translation>окно уничтожено другой программой</translation>
    </message>
</context>
<context>
    <name>PictureBox</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>Изображение SVG (*.svg)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>The plot stopped with an error: %1</source>
        <translation>Построение графика остановлено из-за ошибки: %1</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>The picture could not be saved.

%1</source>
        <translation>Не удалось сохранить изображение.

%1</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Cannot write the picture: the file name must end in %1</source>
        <translation>Не удаётся записать изображение: имя файла должно оканчиваться на %1</translation>
    </message>
    <message>
        <source>The picture cannot be saved as %1: the file name must end in %2.</source>
        <translation>Изображение нельзя сохранить как %1: имя файла должно оканчиваться на %2.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 или %2</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Hear the curve</source>
        <translation>Прослушать кривую</translation>
    </message>
</context>
<context>
    <name>PicturePrinting</name>
    <message>
        <source>Cannot print on the printer %1: %2</source>
        <translation>Не удаётся напечатать на принтере %1: %2</translation>
    </message>
    <message>
        <source>Cannot print to the file %1: %2</source>
        <translation>Не удаётся напечатать в файл %1: %2</translation>
    </message>
    <message>
        <source>the print job could not be started</source>
        <translation>задание печати не удалось начать</translation>
    </message>
    <message>
        <source>the print job could not be finished</source>
        <translation>задание печати не удалось завершить</translation>
    </message>
    <message>
        <source>the print server did not take the job: %1</source>
        <translation>сервер печати не принял задание: %1</translation>
    </message>
    <message>
        <source>no temporary file: %1</source>
        <translation>не удалось создать временный файл: %1</translation>
    </message>
    <message>
        <source>the printed document cannot be read back</source>
        <translation>напечатанный документ не удалось прочитать</translation>
    </message>
    <message>
        <source>Cannot print: no printer is set up</source>
        <translation>Не удаётся напечатать: ни один принтер не настроен</translation>
    </message>
    <message>
        <source>The picture could not be printed.

%1</source>
        <translation>Не удалось напечатать изображение.

%1</translation>
    </message>
    <message>
        <source>Cannot print: the last click, drawn again, drew another picture</source>
        <translation>Не удаётся напечатать: последнее нажатие, нарисованное заново, дало другое изображение</translation>
    </message>
</context>
<context>
    <name>PictureTrace</name>
    <message>
        <source>pointer %1</source>
        <translation>указатель %1</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>cannot open the window: no display could be reached (%1). %2</source>
        <translation>не удаётся открыть окно: нет доступного дисплея (%1). %2</translation>
    </message>
    <message>
        <source>cannot open the window: %1</source>
        <translation>не удаётся открыть окно: %1</translation>
    </message>
    <message>
        <source>the connection to the display was lost (%1)</source>
        <translation>соединение с дисплеем потеряно (%1)</translation>
    </message>
</context>
<context>
    <name>UnhandledErrors</name>
    <message>
        <source>Run-time error.

%1</source>
        <translation>Ошибка выполнения.

%1</translation>
    </message>
    <message>
        <source>unexpected error: %1</source>
        <translation>непредвиденная ошибка: %1</translation>
    </message>
</context>
</TS>
