#!/usr/bin/env python3
"""Makes the demo interview: two voices of espeak-ng, put together with sox.

Writes interview.wav (mono, 16 kHz, 16 bit) and interview.json in the layout WhisperX
writes ("segments" and "word_segments"), next to this script. The word times come from
the way the audio is assembled: each utterance is synthesised whole and trimmed of
silence, its place on the timeline is known exactly, and its length is shared over its
words in proportion to how long each word takes when spoken on its own.

Needs espeak-ng and sox (Debian: apt-get install espeak-ng sox). Run it again after
changing the dialogue below; the output is the same on every run
(sox runs without dither for that).
"""
import json
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 16000
VOICES = {"SPEAKER_00": ("en-us+m3", 150), "SPEAKER_01": ("en-gb+f3", 160)}
LEAD_IN = 0.5       # seconds of silence before the first word
SAME_SPEAKER = 0.35  # pause between two utterances of one speaker
NEW_SPEAKER = 0.8    # pause when the other speaker takes over

DIALOGUE = [
    ("SPEAKER_00", "Good morning, and thank you for coming in today."),
    ("SPEAKER_01", "Good morning. I am glad to be here."),
    ("SPEAKER_00", "You have worked at the harbour for almost forty years."),
    ("SPEAKER_00", "How did it all begin?"),
    ("SPEAKER_01", "My father was a crane driver, so I grew up near the water."),
    ("SPEAKER_01", "When I was sixteen, I started as a messenger in the shipping office."),
    ("SPEAKER_00", "What was a normal day like in those years?"),
    ("SPEAKER_01", "We started at six. The ships came in with the tide, and everything was done by hand."),
    ("SPEAKER_01", "Sometimes we worked through the night to unload the grain."),
    ("SPEAKER_00", "That sounds like hard work. Did you ever think about leaving?"),
    ("SPEAKER_01", "Once, in the winter of seventy nine. But the people kept me there."),
    ("SPEAKER_00", "What changed most when the containers arrived?"),
    ("SPEAKER_01", "Fewer people, bigger ships, and much less time to talk to each other."),
    ("SPEAKER_00", "Thank you very much for sharing your story."),
]


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def speak(text, speaker, path):
    """Synthesises text in the speaker's voice as 16 kHz mono, silence trimmed."""
    voice, speed = VOICES[speaker]
    raw = path + ".raw.wav"
    run("espeak-ng", "-v", voice, "-s", str(speed), "-w", raw, text)
    # Trim leading silence, then (reversed) trailing silence.
    run("sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", path,
        "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse")
    os.remove(raw)
    with wave.open(path, "rb") as w:
        return w.readframes(w.getnframes())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    rnd = random.Random(8)  # fixed seed: the same scores on every run
    audio = bytearray(int(LEAD_IN * RATE) * 2)
    segments, word_segments = [], []
    previous = None
    with tempfile.TemporaryDirectory() as tmp:
        for n, (speaker, text) in enumerate(DIALOGUE):
            if previous is not None:
                pause = SAME_SPEAKER if speaker == previous else NEW_SPEAKER
                audio += bytes(int(pause * RATE) * 2)
            previous = speaker
            start = len(audio) // 2 / RATE
            audio += speak(text, speaker, os.path.join(tmp, f"u{n}.wav"))
            end = len(audio) // 2 / RATE

            words = text.split()
            weights = []
            for i, word in enumerate(words):
                alone = speak(word.strip(".,?!"), speaker, os.path.join(tmp, f"u{n}w{i}.wav"))
                weights.append(max(len(alone), 1))
            total = sum(weights)
            t = start
            timed = []
            for word, weight in zip(words, weights):
                length = (end - start) * weight / total
                timed.append({"word": word, "start": round(t, 3), "end": round(t + length * 0.92, 3),
                              "score": round(rnd.uniform(0.62, 0.99), 3), "speaker": speaker})
                t += length
            segments.append({"start": round(start, 3), "end": round(end, 3), "text": " " + text,
                             "words": timed, "speaker": speaker})
            word_segments.extend(timed)
    audio += bytes(int(0.5 * RATE) * 2)

    with wave.open(os.path.join(here, "interview.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(audio))
    with open(os.path.join(here, "interview.json"), "w", encoding="utf-8") as f:
        json.dump({"segments": segments, "word_segments": word_segments}, f, ensure_ascii=False)
    print(f"interview.wav: {len(audio) // 2 / RATE:.1f} s, interview.json: {len(word_segments)} words",
          file=sys.stderr)


if __name__ == "__main__":
    main()
