// Form1 in a browser. Everything drawn, said and played comes from the core (plotgraph.js and
// plotgraph.wasm, the same code the desktop program runs): this script only lays the form out,
// hands the core the pointer and the keys, and puts its pixels, texts and sound where the browser
// shows, speaks and plays them.
"use strict";

const page = {
    readyAt: null,
    lastClickMilliseconds: null,
    lastAudioBuffer: null,
    lastAnnouncement: "",
};
window.plotgraphPage = page;

const russian = (navigator.languages || [navigator.language || "en"])
    .map((language) => language.toLowerCase())
    .find((language) => language.startsWith("ru") || language.startsWith("en"))
    ?.startsWith("ru") ?? false;

const element = (id) => document.getElementById(id);

plotgraphCore().then((core) => {
    // Every text and file comes back in the core's one result buffer, until the next call.
    const result = () => core.UTF8ToString(core._web_result_pointer(), core._web_result_size());
    const text = () => result();
    const bytes = () => {
        const size = core._web_result_size();
        return core.HEAPU8.slice(core._web_result_pointer(), core._web_result_pointer() + size);
    };
    const call = (name, ...args) =>
        core.ccall(name, "number", args.map((arg) => (typeof arg === "string" ? "string" : "number")), args);
    core._web_start(russian ? 1 : 0);
    core._web_page_texts();
    const pageTexts = new Map(result().trim().split("\n").map((line) => line.split("\t")));
    const translated = (english) => pageTexts.get(english) ?? english;

    document.documentElement.lang = russian ? "ru" : "en";
    const layout = Object.fromEntries(
        text(core._web_layout()).trim().split("\n").map((line) => {
            const [name, value] = line.split(" ");
            return [name, Number(value)];
        }));

    const form = element("Form1");
    const box = element("PicGraph");
    const canvas = element("PicGraphCanvas");
    const overlay = element("PicGraphOverlay");
    const button = element("Command1");
    const place = (node, prefix) => {
        node.style.left = layout[prefix + "Left"] + "px";
        node.style.top = layout[prefix + "Top"] + "px";
        node.style.width = layout[prefix + "Width"] + "px";
        node.style.height = layout[prefix + "Height"] + "px";
    };
    form.style.width = layout.formWidth + "px";
    form.style.height = layout.formHeight + "px";
    place(box, "picture");
    box.style.borderWidth = layout.border + "px";
    place(button, "button");
    for (const drawn of [canvas, overlay]) {
        drawn.width = layout.canvasWidth;
        drawn.height = layout.canvasHeight;
    }
    button.textContent = text(core._web_caption());
    box.setAttribute("aria-label", text(core._web_text(1)));
    const actions = {
        CopyPicture: "Copy",
        CopyValues: "Copy Values",
        SaveAs: "Save As…",
        PrintPicture: "Print…",
        HearCurve: "Hear the curve",
    };
    for (const [id, english] of Object.entries(actions)) {
        element(id).textContent = translated(english);
    }
    element("Actions").setAttribute("aria-label", translated("Actions"));
    element("SaveTitle").textContent = translated("Save As…").replace(/…$/, "");
    element("SaveFormatLabel").textContent = translated("Format");
    element("SaveCancel").textContent = translated("Cancel");
    element("KeysTitle").textContent = translated("Keys");
    element("KeysKey").textContent = translated("Key");
    element("KeysAction").textContent = translated("Action");
    element("KeysClose").textContent = translated("Close");
    element("KeysTable").setAttribute("aria-label", translated("Keys"));

    const picture = canvas.getContext("2d");
    const marks = overlay.getContext("2d");
    const showPixels = () => {
        const pixels = core.HEAPU8.subarray(core._web_pixels(),
            core._web_pixels() + layout.canvasWidth * layout.canvasHeight * 4);
        picture.putImageData(new ImageData(new Uint8ClampedArray(pixels), layout.canvasWidth), 0, 0);
    };
    const describe = () => {
        element("PicGraphDescription").textContent = text(core._web_text(2));
    };
    showPixels();
    describe();

    // The crosshair on the sample shown and its readout, over the picture only.
    let readoutLines = [];
    page.shownIndex = () => core._web_shown_index();
    page.crosshair = () => [core._web_cross_x(), core._web_cross_y()];
    const showTrace = () => {
        page.readout = readoutLines;
        marks.clearRect(0, 0, overlay.width, overlay.height);
        const x = core._web_cross_x();
        const y = core._web_cross_y();
        if (x < 0 || readoutLines.length === 0) {
            return;
        }
        marks.strokeStyle = "rgba(0, 0, 255, 0.8)";
        marks.lineWidth = 1;
        marks.beginPath();
        marks.moveTo(0, y + 0.5);
        marks.lineTo(overlay.width, y + 0.5);
        marks.moveTo(x + 0.5, 0);
        marks.lineTo(x + 0.5, overlay.height);
        marks.stroke();
        marks.font = "12px sans-serif";
        const width = Math.max(...readoutLines.map((line) => marks.measureText(line).width)) + 8;
        const height = 16 * readoutLines.length + 4;
        const left = x + 8 + width < overlay.width ? x + 8 : x - 8 - width;
        const top = y + 8 + height < overlay.height ? y + 8 : y - 8 - height;
        marks.fillStyle = "rgba(255, 255, 225, 0.95)";
        marks.fillRect(left, top, width, height);
        marks.strokeStyle = "#000";
        marks.strokeRect(left + 0.5, top + 0.5, width - 1, height - 1);
        marks.fillStyle = "#000";
        readoutLines.forEach((line, index) => marks.fillText(line, left + 4, top + 15 + 16 * index));
    };
    const lines = () => result().split("\n").filter((line) => line !== "");
    const readoutOfShown = () => {
        core._web_readout();
        readoutLines = lines();
    };

    const say = (words) => {
        const announcer = element("Announcer");
        page.lastAnnouncement = words;
        // The same words again are still news to a screen reader.
        announcer.textContent = "";
        requestAnimationFrame(() => { announcer.textContent = words; });
    };

    const showError = (message) => {
        element("ErrorText").textContent = message;
        element("ErrorBox").showModal();
    };

    // Sound through Web Audio, from the core's own 16-bit frames.
    let audio = null;
    let sounding = null;
    const stopSound = () => {
        if (sounding) {
            sounding.onended = null;
            sounding.stop();
            sounding = null;
        }
    };
    const playFrames = (pointer) => {
        const frames = core._web_sound_frames();
        const values = new Int16Array(core.HEAP16.buffer, pointer, frames * 2);
        stopSound();
        audio = audio || new AudioContext({ sampleRate: 48000 });
        const buffer = audio.createBuffer(2, Math.max(frames, 1), 48000);
        const left = buffer.getChannelData(0);
        const right = buffer.getChannelData(1);
        for (let frame = 0; frame < frames; ++frame) {
            left[frame] = values[2 * frame] / 32768;
            right[frame] = values[2 * frame + 1] / 32768;
        }
        page.lastAudioBuffer = buffer;
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        source.start();
        sounding = source;
        return source;
    };

    let clicked = false;
    const enableActions = () => {
        for (const id of Object.keys(actions)) {
            element(id).disabled = false;
        }
    };
    button.addEventListener("click", (event) => {
        const stopped = core._web_click();
        const message = result();
        showPixels();
        readoutOfShown();
        showTrace();
        describe();
        clicked = true;
        enableActions();
        requestAnimationFrame(() => {
            page.lastClickMilliseconds = performance.now() - event.timeStamp;
        });
        if (stopped) {
            showError(message);
        }
    });

    const pixelOf = (event) => {
        const bounds = canvas.getBoundingClientRect();
        return [Math.floor(event.clientX - bounds.left), Math.floor(event.clientY - bounds.top)];
    };
    canvas.parentElement.addEventListener("mousemove", (event) => {
        const [column, row] = pixelOf(event);
        page.pointerPixel = [column, row];
        const inside = column >= 0 && row >= 0 && column < layout.canvasWidth && row < layout.canvasHeight;
        readoutLines = text(call("web_pointer", column, row, inside ? 1 : 0))
            .split("\n").filter((line) => line !== "");
        showTrace();
    });
    canvas.parentElement.addEventListener("mouseleave", () => {
        readoutLines = text(call("web_pointer", 0, 0, 0)).split("\n").filter((line) => line !== "");
        showTrace();
    });

    // A play from the trace point to an edge: the trace follows the sound, any key stops it.
    let play = null;
    const endPlay = () => {
        stopSound();
        cancelAnimationFrame(play.frame);
        play = null;
        readoutOfShown();
        showTrace();
        say(text(core._web_play_ended()));
    };
    const followPlay = () => {
        const from = core._web_play_from();
        const to = core._web_play_to();
        const step = Math.min(Math.floor((performance.now() - play.start) / core._web_play_sample_ms()),
            Math.abs(to - from));
        core._web_played_to(to >= from ? from + step : from - step);
        readoutOfShown();
        showTrace();
        if (step === Math.abs(to - from)) {
            endPlay();
            return;
        }
        play.frame = requestAnimationFrame(followPlay);
    };

    const keysBox = element("KeysBox");
    const showKeys = () => {
        const body = keysBox.querySelector("tbody");
        body.replaceChildren();
        for (const line of text(core._web_keys()).trim().split("\n")) {
            const row = document.createElement("tr");
            for (const cell of line.split("\t")) {
                const data = document.createElement("td");
                data.textContent = cell;
                row.append(data);
            }
            body.append(row);
        }
        keysBox.showModal();
    };

    box.addEventListener("keydown", (event) => {
        if (play) {
            if (!["Shift", "Control", "Alt", "Meta"].includes(event.key)) {
                event.preventDefault();
                endPlay();
            }
            return;
        }
        if (event.altKey || event.metaKey) {
            return;
        }
        const name = event.key.length === 1 ? event.key.toLowerCase() : event.key;
        if (name === "h" && !event.ctrlKey && clicked) {
            event.preventDefault();
            playFrames(core._web_sound(1));
            return;
        }
        const answer = call("web_key", name, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0);
        if ((answer & 1) === 0) {
            return;
        }
        event.preventDefault();
        const words = result();
        if (name === "F1") {
            showKeys();
            return;
        }
        if (answer & 4) {
            playFrames(core._web_sound(0));
            play = { start: performance.now(), frame: requestAnimationFrame(followPlay) };
        } else if (name === " " && core._web_shown_index() >= 0) {
            playFrames(core._web_sound(2));
        } else if (core._web_shown_index() >= 0 && (answer & 2) && !"qesxy".includes(name)) {
            playFrames(core._web_sound(2));
        }
        readoutOfShown();
        showTrace();
        if (answer & 2) {
            say(words);
        }
    });
    box.addEventListener("blur", () => {
        if (play) {
            endPlay();
        }
    });

    const downloadName = (ending) => "plotgraph." + ending;
    const fileOf = (ending) => {
        if (call("web_file", ending) !== 0) {
            showError(result());
            return null;
        }
        const types = { png: "image/png", svg: "image/svg+xml", pdf: "application/pdf", csv: "text/csv", wav: "audio/wav" };
        return new Blob([bytes()], { type: types[ending] });
    };
    const save = (ending) => {
        const blob = fileOf(ending);
        if (!blob) {
            return;
        }
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = downloadName(ending);
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };
    page.save = save;
    // The core's own part of a click, for the measurements: the browser's clock is too coarse
    // for one, so that many in a row, each drawing the whole picture again.
    page.timeCoreClicks = (clicks) => {
        const start = performance.now();
        for (let click = 0; click < clicks; ++click) {
            core._web_click();
        }
        return (performance.now() - start) / clicks;
    };
    page.fileBytes = (ending) => (call("web_file", ending) === 0 ? bytes() : null);

    const copyPicture = () => {
        const blob = fileOf("png");
        if (blob) {
            navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]).catch((error) =>
                say(String(error.message || error)));
        }
    };
    const copyValues = () => {
        navigator.clipboard.writeText(text(core._web_values())).catch((error) =>
            say(String(error.message || error)));
    };
    const saveAs = () => element("SaveBox").showModal();
    element("SaveBox").addEventListener("close", () => {
        if (element("SaveBox").returnValue === "save") {
            save(element("SaveFormat").value);
        }
    });
    const printPicture = () => {
        const blob = fileOf("png");
        if (!blob) {
            return;
        }
        const printed = element("PrintedPicture");
        printed.alt = text(core._web_text(1));
        printed.onload = () => window.print();
        printed.src = URL.createObjectURL(blob);
    };
    element("CopyPicture").addEventListener("click", copyPicture);
    element("CopyValues").addEventListener("click", copyValues);
    element("SaveAs").addEventListener("click", saveAs);
    element("PrintPicture").addEventListener("click", printPicture);
    element("HearCurve").addEventListener("click", () => playFrames(core._web_sound(1)));
    document.addEventListener("keydown", (event) => {
        if (!event.ctrlKey || event.altKey || event.metaKey || !clicked) {
            return;
        }
        const key = event.key.toLowerCase();
        const shortcut = event.shiftKey
            ? { c: copyValues, p: null }[key]
            : { c: copyPicture, s: saveAs, p: printPicture }[key];
        if (shortcut) {
            event.preventDefault();
            shortcut();
        }
    });

    button.disabled = false;
    button.focus();
    page.readyAt = performance.now();
    document.body.dataset.ready = "true";
});
