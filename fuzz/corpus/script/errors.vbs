On Error Resume Next
x = 1 / 0
MsgBox Err.Number & Err.Description
Err.Raise vbObjectError + 5, "me", "mine"
If Err Then Err.Clear
ReDim Preserve a(3) : a(1) = "b"
Select Case a(1)
Case "a", "b" : MsgBox "ab"
Case Else : MsgBox "?"
End Select
Do While i < 3 : i = i + 1 : Loop
While j < 2 : j = j + 1 : Wend
For Each e In Split("x y z") : s = s & UCase(e) : Next
MsgBox Join(Array(Left(s, 1), Mid(s, 2), Replace(s, "Y", "-")), ",") & InStr(s, "Z") & StrReverse(s)
Document.Go 1, s : Set d = Document : d.Prop = InputBox("p")
