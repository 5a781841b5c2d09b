#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the word-timing benchmark set: synthetic speech with known word times.

espeak-ng speaks each word to a file of its own, sox trims its silence and resamples it,
and the words are joined with pauses of known length. Beside the recording go the truth
(every word with its time) and a recognizer's result made from it with the faults real
ones have: substituted, missed, added, merged and split words and jittered times.

Usage: make-timing-set.py OUT_DIR     (needs espeak-ng and sox; seeded, so reproducible)
"""
import json, os, random, subprocess, sys, tempfile, wave

RATE = 8000
rng = random.Random(20261218)

SUBJECTS = ["my grandmother", "the harbour master", "our neighbour", "the teacher", "my brother",
            "the old captain", "a young messenger", "the shipping office", "everyone in the village",
            "the farmer", "my father", "the doctor"]
VERBS = ["remembered", "worked at", "talked about", "never forgot", "wrote to", "visited",
         "complained about", "helped", "waited for", "described", "laughed about", "repaired"]
OBJECTS = ["the winter of nineteen forty four", "the little bakery", "a letter from Rotterdam",
           "the flooded polder", "the bicycle factory", "the market square", "a wooden boat",
           "the evening train", "the church bells", "the last harvest", "the radio station",
           "an empty warehouse"]
TAILS = ["", "", "every morning", "for many years", "after the war", "with great patience",
         "in the summer", "before sunrise", "without saying anything", "on sundays"]
FILLERS = ["well", "you know", "so", "and then", "actually"]

SIMILAR = {"a": "e", "e": "a", "i": "e", "o": "u", "u": "o"}


def sentence():
    words = []
    if rng.random() < 0.3:
        words += rng.choice(FILLERS).split()
    words += rng.choice(SUBJECTS).split() + rng.choice(VERBS).split() + rng.choice(OBJECTS).split()
    words += rng.choice(TAILS).split()
    words[0] = words[0].capitalize()
    words[-1] += "."
    return words


def misheard(word):
    """A word the recognizer got wrong: a changed vowel or a doubled or dropped letter."""
    letters = list(word)
    spots = [i for i, c in enumerate(letters) if c.lower() in SIMILAR]
    if spots and rng.random() < 0.6:
        i = rng.choice(spots)
        letters[i] = SIMILAR[letters[i].lower()]
    elif len(letters) > 3:
        i = rng.randrange(1, len(letters) - 1)
        if rng.random() < 0.5:
            letters.insert(i, letters[i])
        else:
            del letters[i]
    else:
        letters.append("h")
    return "".join(letters)


def speak(word, tmp, n):
    raw = os.path.join(tmp, f"raw{n}.wav")
    trimmed = os.path.join(tmp, f"w{n}.wav")
    subprocess.run(["espeak-ng", "-v", "en", "-s", "165", "-w", raw, word.strip(".,")], check=True)
    # Silence off both ends: what is left is the word itself.
    subprocess.run(["sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", trimmed,
                    "silence", "1", "0.005", "0.5%", "reverse", "silence", "1", "0.005", "0.5%", "reverse"],
                   check=True)
    with wave.open(trimmed) as w:
        return w.readframes(w.getnframes())


def main(out):
    os.makedirs(out, exist_ok=True)
    turns = []
    while sum(len(t) for t in turns) < 300:
        turn = []
        for _ in range(rng.randint(1, 3)):
            turn += sentence()
        turns.append(turn)

    audio = bytearray()
    ms = lambda frames: round(frames * 1000 / RATE)
    truth = []  # (turn, word, start, end)
    with tempfile.TemporaryDirectory() as tmp:
        cache = {}
        pos = RATE // 2
        audio += bytes(2 * pos)
        for ti, turn in enumerate(turns):
            for wi, word in enumerate(turn):
                key = word.strip(".,").lower()
                if key not in cache:
                    cache[key] = speak(key, tmp, len(cache))
                samples = cache[key]
                start = pos
                audio += samples
                pos += len(samples) // 2
                truth.append((ti, word, ms(start), ms(pos)))
                pause = rng.randint(400, 900) if word.endswith(".") else rng.randint(30, 250)
                if wi == len(turn) - 1:
                    pause = rng.randint(700, 1500)
                audio += bytes(2 * ms_to_frames(pause))
                pos += ms_to_frames(pause)
    with wave.open(os.path.join(out, "speech.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(audio))

    # The recognizer's result, and for every true word what the recognizer made of it.
    segments = []
    rows = []
    jitter = lambda t: max(0, t + rng.randint(-40, 40))
    i = 0
    while i < len(truth):
        ti = truth[i][0]
        words = []
        while i < len(truth) and truth[i][0] == ti:
            _, word, start, end = truth[i]
            nxt = truth[i + 1] if i + 1 < len(truth) and truth[i + 1][0] == ti else None
            r = rng.random()
            if r < 0.03:
                rows.append((ti, word, start, end, "inserted"))  # the recognizer missed it
            elif r < 0.13:
                words.append({"word": misheard(word), "start": jitter(start), "end": jitter(end), "score": 0.4})
                rows.append((ti, word, start, end, "substituted"))
            elif r < 0.15 and nxt:
                # Two words heard as one: the correction splits it.
                words.append({"word": (word + nxt[1]).lower(), "start": jitter(start), "end": jitter(nxt[3]),
                              "score": 0.5})
                rows.append((ti, word, start, end, "merged"))
                rows.append((ti, nxt[1], nxt[2], nxt[3], "merged"))
                i += 1
            elif r < 0.17 and len(word) >= 6:
                # One word heard as two: the correction joins them.
                mid = (start + end) // 2
                half = len(word) // 2
                words.append({"word": word[:half], "start": jitter(start), "end": mid, "score": 0.5})
                words.append({"word": word[half:], "start": mid, "end": jitter(end), "score": 0.5})
                rows.append((ti, word, start, end, "split"))
            else:
                words.append({"word": word, "start": jitter(start), "end": jitter(end), "score": 0.9})
                rows.append((ti, word, start, end, "unchanged"))
            if rng.random() < 0.03:
                # A word heard in the pause after this one that nobody said.
                t = end + 20
                words.append({"word": rng.choice(["uh", "the", "and"]), "start": t, "end": t + 120, "score": 0.3})
            i += 1
        for w in words:
            if w["end"] < w["start"]:
                w["end"] = w["start"]
        # As WhisperX does: a segment spans its words as heard.
        true_span = [r for r in rows if r[0] == ti]
        seg_start = min([w["start"] for w in words] or [true_span[0][2]])
        seg_end = max([w["end"] for w in words] or [true_span[-1][3]])
        segments.append({"start": seg_start / 1000, "end": seg_end / 1000,
                         "text": " " + " ".join(w["word"] for w in words),
                         "words": [dict(w, start=w["start"] / 1000, end=w["end"] / 1000) for w in words]})
    with open(os.path.join(out, "recognizer.json"), "w") as f:
        json.dump({"segments": segments, "language": "en"}, f, indent=1)
    with open(os.path.join(out, "truth.tsv"), "w") as f:
        f.write("turn\tword\tstart\tend\tkind\n")
        for r in rows:
            f.write("\t".join(map(str, r)) + "\n")


def ms_to_frames(ms):
    return ms * RATE // 1000


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
